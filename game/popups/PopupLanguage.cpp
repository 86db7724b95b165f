/*
 * Remembers a language to apply on closing and hands control back to what lay beneath the popup.
 * Opened from the in-game settings it also stops time while it is up. Closing frees level input
 * and brings back the linked settings popup in either case.
 */
#include "game/popups/PopupLanguage.h"

#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "game/popups/ButtonLanguage.h"
#include "game/popups/PopupSettings.h"
#include "game/shell/LevelLoader.h"
#include "toolkit/localization/API.h"

namespace game {

namespace {
bool OpenedInGame(const PopupLanguage& p) {
    auto* settings = p.popupSettings.get();
    return settings && settings->isSettingIngame;
}
}  // namespace

void PopupLanguage::Awake() {
    AnimationPopup::Awake();
    saveSupportedLanguages = VornToolKit::API::GetCurrentLanguage();
}

void PopupLanguage::OnEnable() {
    AnimationPopup::OnEnable();
    if (OpenedInGame(*this)) engine::Time::SetTimeScale(0);
}

void PopupLanguage::OnDisable() {
    AnimationPopup::OnDisable();
    auto* settings = popupSettings.get();
    // The flag is read again here, so it must not change while the popup is open, or the time
    // scale would stay at 0. A true result also means settings is not null.
    if (OpenedInGame(*this)) {
        settings->allowControl = true;
        engine::Time::SetTimeScale(1);
    }
    if (auto* root = LevelLoader::instance.get()) root->allowControll = true;
    // Comes last, so what the settings popup does on being enabled is not undone by the lines
    // above.
    if (settings) settings->gameObject().SetActive(true);
}

void PopupLanguage::DeSelectedImage() {
    for (auto& entry : ListImageSelected)
        if (auto* b = entry.get()) b->DeSelectedImage();
}

// saveSupportedLanguages is the language found in Awake unless other code has written it since.
void PopupLanguage::CLosePopup() {
    VornToolKit::API::SetCurrentLanguage(saveSupportedLanguages);
    OnHide();
}

VORN_REFLECT(PopupLanguage) {
    r.Base<AnimationPopup>();
    r.Field("buttonLanguage", &PopupLanguage::buttonLanguage);
    r.Field("saveSupportedLanguages", &PopupLanguage::saveSupportedLanguages);
    r.Field("ListImageSelected", &PopupLanguage::ListImageSelected);
    r.Field("popupSettings", &PopupLanguage::popupSettings);
    r.Op("DeSelectedImage", &PopupLanguage::DeSelectedImage);
    r.Op("CLosePopup", &PopupLanguage::CLosePopup);
}

}  // namespace game
