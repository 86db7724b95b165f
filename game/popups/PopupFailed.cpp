/*
 * Runs the screen after a lost level: opening it reports the loss, plays the losing sound, blocks
 * level input and starts the screenshot reveal, and closing it reports the attempt's reward
 * counters. The cause comes from the level root's reasonFailed, so that must be set before the
 * popup is switched on. Home and replay pass through the end-of-level advert policy, while next
 * level goes straight to the session controller.
 */
#include "game/popups/PopupFailed.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/EndOfLevelPolicy.h"
#include "game/popups/ScreenshotReveal.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/SoundController.h"

namespace game {

void PopupFailed::Awake() {
    instance = this;
    if (auto* b = btnHome.get()) b->onClick.AddListener([this] { OnHomeClick(); });
    if (auto* b = btnReplay.get()) b->onClick.AddListener([this] { OnReplayClick(); });
    if (auto* b = btnNextLevel.get()) b->onClick.AddListener([this] { OnNextLevelClick(); });
}

void PopupFailed::OnEnable() {
    auto* root = LevelLoader::instance.get();
    if (auto* session = GameController::Instance()) {
        // PopupMoreTime::GiveUpClick stores IDTimeUp before the bar opens this popup; another
        // value, or no level root, counts as a loss by logic.
        const bool timeUp = root && root->reasonFailed == VornToolKit::WordIDs::IDTimeUp;
        session->LogCustomLevelEnd(timeUp ? VornToolKit::LevelTrackingResult::lose_by_time
                                          : VornToolKit::LevelTrackingResult::lose_by_logic,
                                   GameData::Instance().GetLevelName());
    }
    if (auto* sound = SoundController::Instance()) sound->PlaySound(sound->sfx_lose);
    if (root) root->allowControll = false;
    screens::ShowMrecAds();
    ScreenshotReveal{icLevel.get(),
                     txtLevelFailedReason.get(),
                     {btnHome.get(), btnReplay.get(), btnNextLevel.get()},
                     animBtnNext.get()}
        .Start([] {
            // The root is looked up when the reveal asks for the text, not captured earlier, so a
            // missing level yields an empty string.
            auto* level = LevelLoader::instance.get();
            return level ? level->GetTextOuttroFail() : std::string();
        });
}

void PopupFailed::OnDisable() {
    // After a win these counters are sent by PopupIngame::FinishWin instead.
    if (auto* session = GameController::Instance())
        if (auto* root = LevelLoader::instance.get()) session->LogCheckRewardInLevel(root->checkRewardInLevel);
    screens::HideMrecAds();
}

void PopupFailed::OnReplayClick() {
    // The callback captures nothing from the popup and finds the session when it runs, so it does
    // not need this popup to be alive still.
    endpolicy::AfterButtonInterstitial("failed_replay", [] {
        if (auto* session = GameController::Instance()) session->Retry();
    });
}

void PopupFailed::OnHomeClick() {
    endpolicy::AfterButtonInterstitial("failed_home", [] {
        if (auto* session = GameController::Instance()) session->ShowPopupMenu();
    });
}

void PopupFailed::OnNextLevelClick() {
    if (auto* session = GameController::Instance()) session->PopupSkipLevelFailClick();
}

VORN_REFLECT(PopupFailed) {
    r.Field("icLevel", &PopupFailed::icLevel);
    r.Field("txtLevelFailedReason", &PopupFailed::txtLevelFailedReason);
    r.Field("btnHome", &PopupFailed::btnHome);
    r.Field("btnReplay", &PopupFailed::btnReplay);
    r.Field("btnNextLevel", &PopupFailed::btnNextLevel);
    r.Field("animBtnNext", &PopupFailed::animBtnNext);
    r.Op("OnHomeClick", &PopupFailed::OnHomeClick);
    r.Op("OnReplayClick", &PopupFailed::OnReplayClick);
    r.Op("OnNextLevelClick", &PopupFailed::OnNextLevelClick);
}

}  // namespace game
