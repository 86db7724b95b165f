/*
 * Keeps one SoundController across scene loads and applies the player's sound, music and vibration
 * settings to it. Awake claims the shared instance and subscribes to the setting events, Start
 * applies the stored values, and later changes arrive through those events. Effects play as
 * one-shots on one source, while music is the clip held by the other. A second controller marks
 * itself as a duplicate and leaves the shared state alone.
 */
#include "game/shell/SoundController.h"

#include "engine/audio/AudioReflect.h"
#include "engine/audio/AudioSource.h"
#include "engine/device/Device.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/shell/UserData.h"

namespace game {

void SoundController::Awake() {
    if (instance && instance.get() != this) {
        // Start and OnDestroy check this flag, so a rejected copy neither applies settings nor
        // removes subscriptions it never made.
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    soundClickAction = [this] { PlaySound(sfx_button_click); };
    engine::DontDestroyOnLoad(gameObject());
    // The handles are kept because both lambdas capture this; OnDestroy must remove them so that
    // no event calls into a destroyed controller.
    soundSwitch_ = UserData::soundSettingChanging.Add([this](bool on) { SettingSound(on); });
    musicSwitch_ = UserData::musicSettingChanging.Add([this](bool on) { SettingMusic(on); });
}

// The events fire only when a setting is changed, so the values already stored have to be applied
// once here.
void SoundController::Start() {
    if (duplicate_) return;
    SettingSound(UserData::soundOn());
    SettingMusic(UserData::musicOn());
}

void SoundController::OnDestroy() {
    if (duplicate_) return;
    UserData::soundSettingChanging.Remove(soundSwitch_);
    UserData::musicSettingChanging.Remove(musicSwitch_);
}

// The on or off event is raised even when there is no effects source, so listeners still follow
// the setting.
void SoundController::SettingSound(bool on) {
    if (auto* sfx = audioSourceSFX.get()) sfx->SetEnabled(on);
    if (on)
        actionSfxOn.Invoke();
    else
        actionSfxOff.Invoke();
}

void SoundController::SettingMusic(bool on) {
    if (auto* bg = audioSourceBG.get()) {
        // Enabling comes before Play, so that when music is switched on the source is already
        // enabled when playback is requested.
        bg->SetEnabled(on);
        bg->Play();
    }
}

// A missing source, a disabled one (sound switched off) or an empty clip makes this a silent
// no-op, so callers need not check the setting.
void SoundController::PlaySound(const Clip& clip) {
    auto* sfx = audioSourceSFX.get();
    if (!sfx || !sfx->isActiveAndEnabled() || !clip) return;
    sfx->PlayOneShot(clip);
}

void SoundController::PlaySoundBG() {
    if (auto* bg = audioSourceBG.get()) bg->Play();
}

void SoundController::PlaySoundBG(const Clip& clip) {
    if (auto* bg = audioSourceBG.get()) {
        // The clip stays on the source, so a later PlaySoundBG() without a clip, or SettingMusic,
        // plays this same one.
        bg->clip = clip;
        bg->Play();
    }
}

void SoundController::StopSoundBG() {
    if (auto* bg = audioSourceBG.get()) bg->Stop();
}

void SoundController::StopSoundFX() {
    if (auto* sfx = audioSourceSFX.get()) sfx->Stop();
    actionSfxOff.Invoke();
}

// Unlike StopSoundFX, this raises actionSfxOff only if the source exists and is active; with sound
// switched off nothing is raised.
void SoundController::StopSound() {
    auto* sfx = audioSourceSFX.get();
    if (!sfx || !sfx->isActiveAndEnabled()) return;
    sfx->Stop();
    actionSfxOff.Invoke();
}

void SoundController::AddSoundForButtons(engine::GameObject& root) {
    for (auto* button : root.GetComponentsInChildren<engine::ui::Button>(true)) AddSoundForButton(*button);
}

void SoundController::AddSoundForButton(engine::ui::Button& button) {
    // Keyed by this controller, so a second call replaces the handler instead of doubling it.
    button.onClick.RemoveListener(this);
    // The handler reads soundClickAction at click time, so replacing that function changes buttons
    // already wired. It must not be empty when a click arrives; Awake fills it.
    button.onClick.AddListener([this] { soundClickAction(); }, this);
}

// The setting is read at each pulse, so a change takes effect from the next one without any event.
void SoundController::VibrateLightFeedBack() {
    if (UserData::vibrateOn()) engine::Device::Vibrate(engine::HapticType::Light);
}

void SoundController::VibrateMediumFeedBack() {
    if (UserData::vibrateOn()) engine::Device::Vibrate(engine::HapticType::Medium);
}

void SoundController::VibrateHeavyFeedback() {
    if (UserData::vibrateOn()) engine::Device::Vibrate(engine::HapticType::Heavy);
}

VORN_REFLECT(SoundController) {
    r.Field("sfx_button_click", &SoundController::sfx_button_click);
    r.Field("sfx_win", &SoundController::sfx_win);
    r.Field("sfx_lose", &SoundController::sfx_lose);
    r.Field("sfx_timeOut", &SoundController::sfx_timeOut);
    r.Field("sfx_pick_item", &SoundController::sfx_pick_item);
    r.Field("sfx_changepose", &SoundController::sfx_changepose);
    r.Field("sfx_tick", &SoundController::sfx_tick);
    r.Field("sfx_notice_lose", &SoundController::sfx_notice_lose);
    r.Field("bg_ingame", &SoundController::bg_ingame);
    r.Field("bg_menu", &SoundController::bg_menu);
    r.Field("audioSourceSFX", &SoundController::audioSourceSFX);
    r.Field("audioSourceBG", &SoundController::audioSourceBG);
    r.Op("SettingSound", &SoundController::SettingSound);
    r.Op("SettingMusic", &SoundController::SettingMusic);
    // PlaySoundBG is overloaded, so the cast is needed to pick the version without a clip.
    r.Op("PlaySoundBG", static_cast<void (SoundController::*)()>(&SoundController::PlaySoundBG));
    r.Op("StopSoundBG", &SoundController::StopSoundBG);
    r.Op("StopSoundFX", &SoundController::StopSoundFX);
    r.Op("StopSound", &SoundController::StopSound);
    r.Op("VibrateLightFeedBack", &SoundController::VibrateLightFeedBack);
    r.Op("VibrateMediumFeedBack", &SoundController::VibrateMediumFeedBack);
    r.Op("VibrateHeavyFeedback", &SoundController::VibrateHeavyFeedback);
}

}  // namespace game
