#pragma once
// Clips the drawing and the pointer hits of everything under it to its rectangle.
#include "engine/core/Component.h"

namespace engine::ui {

class RectMask2D : public Behaviour {};

}  // namespace engine::ui
