#pragma once
// The home menu: the scrolling level list and the buttons to settings and the reward popup.
// Opening it shows the banner and reports the home funnel step; it plays no opening animation.
#include "engine/core/Object.h"
#include "game/popups/AnimationPopup.h"

namespace game {

class ButtonLevel;
class PopupReward;
class PopupSettings;
class PopupUnlockLevel;

class PopupMenu : public AnimationPopup {
public:
    static inline engine::Ref<PopupMenu> instance;

    engine::Ref<PopupSettings> popupSettingsMenu;
    engine::Ref<PopupUnlockLevel> popupUnlockLevel;
    engine::Ref<PopupReward> popupReward;
    engine::Ref<ButtonLevel> currentButtonLevel;

    void ShowPopupMenuSettings();
    void ShowPopupUnlockLevel();
    void ShowPopupRewardVideo();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
