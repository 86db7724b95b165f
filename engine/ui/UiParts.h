#pragma once
// Private to engine/ui: the UI components of one object, found once and kept by its
// RectTransform (casts are the costly part of walking a canvas every frame).
#include <cstddef>
#include <vector>

#include "engine/core/Object.h"

namespace engine::ui {

class CanvasGroup;
class Graphic;
class RectMask2D;
class Selectable;

struct UiParts {
    std::size_t components = static_cast<std::size_t>(-1);  // count when found
    Ref<CanvasGroup> group;
    Ref<RectMask2D> mask;
    std::vector<Ref<Graphic>> graphics;
    std::vector<Ref<Selectable>> selectables;
};

}  // namespace engine::ui
