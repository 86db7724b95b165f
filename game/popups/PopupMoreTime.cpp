/*
 * Stops the level at a time-out and sends the player one of two ways. Giving up records the reason
 * and starts the bar's losing sequence; saving asks the bar for a rewarded video, whose callback
 * closes this popup before the clock restarts. The level root carries the outcome in reasonFailed
 * and counts each choice.
 */
#include "game/popups/PopupMoreTime.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/popups/PopupFailed.h"
#include "game/popups/PopupIngame.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SoundController.h"

namespace game {

void PopupMoreTime::Awake() {
    AnimationPopup::Awake();
    if (auto* b = btnGiveUp.get()) b->onClick.AddListener([this] { GiveUpClick(); });
    if (auto* b = btnSaveMe.get()) b->onClick.AddListener([this] { SaveMeClick(); });
}

void PopupMoreTime::OnEnable() {
    AnimationPopup::OnEnable();
    auto* root = LevelLoader::instance.get();
    // A time-out racing a win must not block the win.
    if (root && root->isWin) {
        // Returning here keeps the counter, the sound and the pause below from happening.
        gameObject().SetActive(false);
        return;
    }
    if (root) ++root->checkRewardInLevel.save_me_show;
    if (auto* sound = SoundController::Instance()) sound->PlaySound(sound->sfx_timeOut);
    screens::ShowMrecAds();
    engine::Time::SetTimeScale(0);
}

void PopupMoreTime::OnDisable() {
    AnimationPopup::OnDisable();
    screens::HideMrecAds();
    engine::Time::SetTimeScale(1);
}

void PopupMoreTime::GiveUpClick() {
    if (auto* root = LevelLoader::instance.get()) {
        // Set before ShowPopupFailed, because PopupFailed::OnEnable reads it to log a loss by
        // time.
        root->reasonFailed = VornToolKit::WordIDs::IDTimeUp;
        ++root->checkRewardInLevel.give_up_click;
    }
    // Closing first lets OnDisable put the time scale back to 1 before the losing sequence starts.
    gameObject().SetActive(false);
    if (auto* bar = PopupIngame::instance.get()) bar->ShowPopupFailed();
}

void PopupMoreTime::SaveMeClick() {
    if (auto* root = LevelLoader::instance.get()) ++root->checkRewardInLevel.save_me_click;
    auto* bar = PopupIngame::instance.get();
    if (!bar) return;
    bar->OnMoreTimeClick([this] {
        if (auto* root = LevelLoader::instance.get()) {
            ++root->checkRewardInLevel.save_me_done;
            // A later loss in the same attempt is then logged as one by logic, unless the player
            // gives up at another time-out.
            root->reasonFailed = VornToolKit::WordIDs::IDNONE;
        }
        OnHide();
    });
}

VORN_REFLECT(PopupMoreTime) {
    r.Base<AnimationPopup>();
    r.Field("btnGiveUp", &PopupMoreTime::btnGiveUp);
    r.Field("btnSaveMe", &PopupMoreTime::btnSaveMe);
    r.Field("popupFailed", &PopupMoreTime::popupFailed);
    r.Field("popupIngame", &PopupMoreTime::popupIngame);
    r.Op("GiveUpClick", &PopupMoreTime::GiveUpClick);
    r.Op("SaveMeClick", &PopupMoreTime::SaveMeClick);
}

}  // namespace game
