#pragma once
// Opened when the countdown runs out: give up, or 60 more seconds for a rewarded advert.
// Pauses the level while open.
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

class PopupFailed;
class PopupIngame;

class PopupMoreTime : public AnimationPopup {
public:
    engine::Ref<engine::ui::Button> btnGiveUp;
    engine::Ref<engine::ui::Button> btnSaveMe;
    engine::Ref<PopupFailed> popupFailed;
    engine::Ref<PopupIngame> popupIngame;

    void GiveUpClick();
    void SaveMeClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
