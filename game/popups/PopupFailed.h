#pragma once
// Shown after a lost level: the screenshot, the reason, home, replay and a paid skip.
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupFailed : public engine::Behaviour {
public:
    static inline engine::Ref<PopupFailed> instance;

    engine::Ref<engine::ui::Image> icLevel;
    engine::Ref<engine::ui::Text> txtLevelFailedReason;
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnReplay;
    engine::Ref<engine::ui::Button> btnNextLevel;
    engine::Ref<engine::Behaviour> animBtnNext;

    void OnHomeClick();
    void OnNextLevelClick();
    void OnReplayClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
