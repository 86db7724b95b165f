/*
 * Applies a language on a press and moves the selected mark between the buttons that share a
 * popup. The popup's buttonLanguage records the selected button: OnEnable sets it for the current
 * language, OnClickLanguege moves it, and SetLanguage then changes the toolkit language and the
 * marks.
 */
#include "game/popups/ButtonLanguage.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "game/popups/PopupLanguage.h"
#include "game/popups/PopupReports.h"
#include "toolkit/localization/API.h"

namespace game {

void ButtonLanguage::Awake() {
    if (auto* b = GetComponent<engine::ui::Button>()) b->onClick.AddListener([this] { OnClickLanguege(); });
}

void ButtonLanguage::OnEnable() {
    const bool current = language == VornToolKit::API::GetCurrentLanguage();
    // The buttons of other languages leave the record alone, so the order in which they are
    // enabled does not matter.
    if (auto* popup = popupLanguage.get(); popup && current) popup->buttonLanguage = this;
    if (auto* mark = objSelected.get()) mark->SetActive(current);
}

void ButtonLanguage::OnClickLanguege() {
    auto* popup = popupLanguage.get();
    // Pressing the recorded button again changes nothing and sends no second report event.
    if (popup && popup->buttonLanguage == this) return;
    if (popup) popup->buttonLanguage = this;
    SetLanguage();
}

void ButtonLanguage::SetLanguage() {
    VornToolKit::API::SetCurrentLanguage(language);
    auto* popup = popupLanguage.get();
    if (popup) popup->DeSelectedImage();
    // Comes after the popup's DeSelectedImage, so a mark cleared there cannot be this new one.
    if (auto* mark = objSelected.get()) mark->SetActive(true);
    if (popup) popup->saveSupportedLanguages = language;
    reports::Event("setting_language", "value", engine::EnumToString(language));
}

void ButtonLanguage::DeSelectedImage() {
    if (auto* mark = objSelected.get()) mark->SetActive(false);
}

VORN_REFLECT(ButtonLanguage) {
    r.Field("objSelected", &ButtonLanguage::objSelected);
    r.Field("language", &ButtonLanguage::language);
    r.Field("popupLanguage", &ButtonLanguage::popupLanguage);
    r.Op("OnClickLanguege", &ButtonLanguage::OnClickLanguege);
    r.Op("SetLanguage", &ButtonLanguage::SetLanguage);
    r.Op("DeSelectedImage", &ButtonLanguage::DeSelectedImage);
}

}  // namespace game
