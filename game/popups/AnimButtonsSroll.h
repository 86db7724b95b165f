#pragma once
// The level list's entrance: each time it is switched on the list rises 500 units into place
// and fades in over 1.2 s of real time.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {
class CanvasGroup;
class RectTransform;
}  // namespace engine::ui

namespace game {

class AnimButtonsSroll : public engine::Behaviour {
public:
    engine::Ref<engine::ui::RectTransform> contentButtons;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Vec2 anchorPos;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
