/*
 * Switches sound and music, opens the language popup and lets the player leave a level, with
 * UserData holding the two switches. Enabling refreshes the view, then either stops game time, for
 * the in-game copy, or reports the home event. Disabling restarts time unless allowResumeGame was
 * cleared, which ShowPopupLanguage does just before it deactivates the popup. HomeClick and Retry
 * both show an interstitial, end the level and hand over to GameController.
 */
#include "game/popups/PopupSettings.h"

#include <string>

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/popups/Language.h"
#include "game/popups/PopupLanguage.h"
#include "game/popups/PopupReports.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/ShellScreens.h"
#include "game/shell/UserData.h"
#include "toolkit/localization/API.h"

namespace game {

void PopupSettings::Awake() {
    AnimationPopup::Awake();
    if (auto* b = btnSound.get()) b->onClick.AddListener([this] { SettingSound(); });
    if (auto* b = btnMusic.get()) b->onClick.AddListener([this] { SettingMusic(); });
    if (auto* b = btnLanguage.get()) b->onClick.AddListener([this] { ShowPopupLanguage(); });
}

void PopupSettings::OnEnable() {
    AnimationPopup::OnEnable();
    // Set again on each opening, because an earlier switch to the language popup leaves it false.
    allowResumeGame = true;
    screens::ShowMrecAds();
    // Read again on each enable, so a language changed in the meantime shows when this popup comes
    // back.
    if (auto* t = txtLanguage.get())
        t->text = std::string(Language::ConvertLanguage(VornToolKit::API::GetCurrentLanguage()));
    UpdateSoundView();
    UpdateMusicView();
    if (isSettingIngame)
        engine::Time::SetTimeScale(0);
    else
        reports::Event("home_setting");
    reports::Funnel("setting");
    if (auto* native = nativeHome.get()) native->SetActive(false);
}

void PopupSettings::OnDisable() {
    AnimationPopup::OnDisable();
    screens::HideMrecAds();
    // When the language popup takes over, the scale stays as it is, so a paused level does not
    // start running behind it.
    if (allowResumeGame) engine::Time::SetTimeScale(1);
}

void PopupSettings::ShowSwitch(engine::ui::Button* button, bool on) {
    if (!button) return;
    if (auto* image = button->GetComponent<engine::ui::Image>()) image->sprite = on ? sprOn : sprOff;
}

void PopupSettings::UpdateSoundView() { ShowSwitch(btnSound.get(), UserData::soundOn()); }

void PopupSettings::UpdateMusicView() { ShowSwitch(btnMusic.get(), UserData::musicOn()); }

void PopupSettings::SettingSound() {
    UserData::soundOn(!UserData::soundOn());
    UpdateSoundView();
}

void PopupSettings::SettingMusic() {
    UserData::musicOn(!UserData::musicOn());
    UpdateMusicView();
}

void PopupSettings::ShowPopupLanguage() {
    if (auto* language = popupLanguage.get()) {
        // Handed over before the activation, so code that runs as the language popup becomes
        // active can already reach this one.
        language->popupSettings = this;
        language->gameObject().SetActive(true);
    }
    // Closing for the language popup neither resumes the game nor gives the level its input.
    allowResumeGame = false;
    allowControl = false;
    // Has to come after both flags are cleared, since OnDisable reads allowResumeGame.
    gameObject().SetActive(false);
}

// The result is a loss by time if the level root's failure reason is IDTimeUp, and otherwise an
// incomplete attempt, also when there is no root. Without a root the level end is still logged,
// but the attempt's counters are not.
void PopupSettings::ReportLeaving() {
    auto* session = GameController::Instance();
    if (!session) return;
    auto* root = LevelLoader::instance.get();
    const bool timeUp = root && root->reasonFailed == VornToolKit::WordIDs::IDTimeUp;
    session->LogCustomLevelEnd(timeUp ? VornToolKit::LevelTrackingResult::lose_by_time
                                      : VornToolKit::LevelTrackingResult::lose_by_incomplete,
                               GameData::Instance().GetLevelName());
    if (root) session->LogCheckRewardInLevel(root->checkRewardInLevel);
}

void PopupSettings::HomeClick() {
    // Everything waits for the callback, and the root and session are looked up inside it, as
    // either may have gone by then. ActionEnd runs before the report here.
    screens::ShowInterstitial("settings_home", [this] {
        if (auto* root = LevelLoader::instance.get()) root->ActionEnd();
        ReportLeaving();
        if (auto* session = GameController::Instance()) session->ShowPopupMenu();
    });
}

void PopupSettings::Retry() {
    // Reported before the interstitial, unlike in HomeClick; the callback therefore captures
    // nothing and does not depend on this popup.
    ReportLeaving();
    screens::ShowInterstitial("popup_setting_ingame", [] {
        if (auto* root = LevelLoader::instance.get()) root->ActionEnd();
        if (auto* session = GameController::Instance()) session->Retry();
    });
}

VORN_REFLECT(PopupSettings) {
    r.Base<AnimationPopup>();
    r.Field("popupLanguage", &PopupSettings::popupLanguage);
    r.Field("txtLanguage", &PopupSettings::txtLanguage);
    r.Field("btnSound", &PopupSettings::btnSound);
    r.Field("btnMusic", &PopupSettings::btnMusic);
    r.Field("btnLanguage", &PopupSettings::btnLanguage);
    r.Field("sprOn", &PopupSettings::sprOn);
    r.Field("sprOff", &PopupSettings::sprOff);
    r.Field("isSettingIngame", &PopupSettings::isSettingIngame);
    r.Field("allowResumeGame", &PopupSettings::allowResumeGame);
    r.Field("nativeHome", &PopupSettings::nativeHome);
    r.Op("SettingSound", &PopupSettings::SettingSound);
    r.Op("SettingMusic", &PopupSettings::SettingMusic);
    r.Op("ShowPopupLanguage", &PopupSettings::ShowPopupLanguage);
    r.Op("HomeClick", &PopupSettings::HomeClick);
    r.Op("Retry", &PopupSettings::Retry);
}

}  // namespace game
