/*
 * Puts the text of wordID into the Text component on the same object, when enabled and on each
 * Refresh.
 */
#include "toolkit/localization/UILocalizationComponent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "toolkit/localization/API.h"
#include "engine/ui/Text.h"

namespace VornToolKit {

VORN_REFLECT(UILocalizationComponent) {
    r.Field("wordID", &UILocalizationComponent::wordID);
    r.Op("Refresh", &UILocalizationComponent::Refresh);
    r.Op("HideText", &UILocalizationComponent::HideText);
    r.Op("CheckText", &UILocalizationComponent::CheckText);
}

// The manager refreshes active components only, so a label catches up here on a language change it
// missed while inactive.
void UILocalizationComponent::OnEnable() {
    Refresh();
}

void UILocalizationComponent::OnDisable() {
    StopAllCoroutines();
}

void UILocalizationComponent::Refresh() {
    if (engine::ui::Text* text = label()) text->text = API::GetText(wordID);
}

// Returns a copy, which stays valid after the table is loaded again.
std::string UILocalizationComponent::TextLocalized() const {
    return API::GetText(wordID);
}

// Switches off the Text component, not the object. Refresh sets only the string and does not
// switch it on again.
void UILocalizationComponent::HideText() {
    if (engine::ui::Text* text = label()) text->SetEnabled(false);
}

// May return null, after a warning, so callers check the result.
engine::ui::Text* UILocalizationComponent::label() const {
    auto* text = GetComponent<engine::ui::Text>();
    if (!text)
        engine::log::Warning(gameObject().Path() +
                             ": UILocalizationComponent has no text label beside it");
    return text;
}

}  // namespace VornToolKit
