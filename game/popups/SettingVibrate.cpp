/*
 * Ties a toggle to the vibration setting in UserData: a change is stored and, when switched on,
 * answered with a light vibration. Enabling shows the stored value without notifying, so opening
 * the settings neither writes it back nor vibrates.
 */
#include "game/popups/SettingVibrate.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Toggle.h"
#include "game/shell/SoundController.h"
#include "game/shell/UserData.h"

namespace game {

void SettingVibrate::Awake() {
    if (auto* t = toggle.get()) {
        changed_ = t->onValueChanged.Add([](bool on) {
            UserData::vibrateOn(on);
            if (auto* sound = SoundController::Instance(); sound && on) sound->VibrateLightFeedBack();
        });
    }
}

void SettingVibrate::OnEnable() {
    if (auto* t = toggle.get()) t->SetIsOnWithoutNotify(UserData::vibrateOn());
}

void SettingVibrate::OnDestroy() {
    if (auto* t = toggle.get()) t->onValueChanged.Remove(changed_);
}

VORN_REFLECT(SettingVibrate) { r.Field("toggle", &SettingVibrate::toggle); }

}  // namespace game
