/*
 * Switches the background object on each change the toggle reports. The listener captures this
 * component, so OnDestroy removes it through the handle kept by Awake; a later change would
 * otherwise reach a destroyed object.
 */
#include "game/popups/ToggleLevel.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace game {

void ToggleLevel::Awake() {
    if (auto* t = toggle.get()) {
        changed_ = t->onValueChanged.Add([this](bool on) {
            if (auto* bg = BackGround.get()) bg->SetActive(on);
        });
    }
}

void ToggleLevel::OnDestroy() {
    if (auto* t = toggle.get()) t->onValueChanged.Remove(changed_);
}

VORN_REFLECT(ToggleLevel) {
    r.Field("toggle", &ToggleLevel::toggle);
    r.Field("BackGround", &ToggleLevel::BackGround);
    r.Field("txtToggle", &ToggleLevel::txtToggle);
}

}  // namespace game
