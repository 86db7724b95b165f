/*
 * Stops game time while the popup is enabled and starts it again on disable, with the MREC advert
 * shown and hidden in the same pair of calls. A press on the skip button is passed on to
 * GameController, which does the rest; without a controller the press does nothing.
 */
#include "game/popups/PopupSkipLevel.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/shell/GameController.h"
#include "game/shell/ShellScreens.h"

namespace game {

void PopupSkipLevel::Awake() {
    AnimationPopup::Awake();
    if (auto* b = btnSkipLevel.get()) b->onClick.AddListener([this] { OnSkipLevelClick(); });
}

void PopupSkipLevel::OnEnable() {
    AnimationPopup::OnEnable();
    screens::ShowMrecAds();
    engine::Time::SetTimeScale(0);
}

void PopupSkipLevel::OnDisable() {
    AnimationPopup::OnDisable();
    screens::HideMrecAds();
    // The scale goes back to 1, not to the value it had on opening.
    engine::Time::SetTimeScale(1);
}

void PopupSkipLevel::OnSkipLevelClick() {
    if (auto* session = GameController::Instance()) session->PopupSkipLevelClick();
}

VORN_REFLECT(PopupSkipLevel) {
    r.Base<AnimationPopup>();
    r.Field("btnSkipLevel", &PopupSkipLevel::btnSkipLevel);
    r.Op("OnSkipLevelClick", &PopupSkipLevel::OnSkipLevelClick);
}

}  // namespace game
