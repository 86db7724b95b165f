#pragma once
// Settings for a subtree: alpha multiplies down the tree (groups inside groups multiply), and
// interactable or blocksRaycasts off in any group above switches those off for everything below.
// A disabled group has no effect.
#include "engine/core/Component.h"

namespace engine::ui {

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

}  // namespace engine::ui
