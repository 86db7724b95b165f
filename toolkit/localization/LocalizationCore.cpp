/*
 * Runs the start-up choice, language changes and text lookup over one TextTable. Each change goes
 * through Apply, which updates the state, and then Refresh, which tells listeners and components;
 * SetCurrentLanguage also saves in between. Initialise ends in SetCurrentLanguage, so the start
 * language takes the same path as a later change.
 */
#include "toolkit/localization/LocalizationCore.h"

#include "engine/core/Log.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/render/Text.h"
#include "toolkit/localization/LanguageChoice.h"
#include "toolkit/localization/LanguageTag.h"

namespace VornToolKit {

void LocalizationCore::Initialise(AllAppTexts table,
                                  const std::optional<LocalizationData>& settings,
                                  std::int32_t deviceLanguage) {
    // The table must be in place before SetCurrentLanguage below, whose refresh can make
    // components read texts.
    table_.Load(std::move(table));
    if (!settings)
        engine::log::Error(
            "Ambrel Localization is not configured properly. Go to Tools->Ambrel->Localization for "
            "setup");
    supportedLanguages.assign(kSupportedLanguages.begin(), kSupportedLanguages.end());

    std::int32_t saved = kNoLanguageSaved;
    // On a first start the key is created with the "none saved" value; SetCurrentLanguage then
    // overwrites it with the language chosen.
    if (engine::PlayerPrefs::HasKey(kLanguageSaveKey))
        saved = engine::PlayerPrefs::GetInt(kLanguageSaveKey, kNoLanguageSaved);
    else
        engine::PlayerPrefs::SetInt(kLanguageSaveKey, kNoLanguageSaved);
    // Only reports: ChooseStartLanguage rejects the number itself. A saved 40 logs the error and
    // falls through to the device language, while -1 passes silently.
    if (saved != kNoLanguageSaved && !IsSupportedLanguage(saved))
        engine::log::Error(std::string(kLanguageSaveKey) + " holds " + std::to_string(saved) +
                           ", which is no supported language; choosing the start language again");

    const SupportedLanguages fallback =
        settings ? settings->defaultLanguage : LocalizationData{}.defaultLanguage;
    SetCurrentLanguage(ChooseStartLanguage(saved, deviceLanguage, fallback));
}

// The reference points into the table or to the shared empty string, so nothing is copied. Null
// from Find means no row, the only case that warns.
const std::string& LocalizationCore::GetText(WordIDs wordID) const {
    if (const std::string* text = table_.Find(wordID)) return *text;
    engine::log::Warning(engine::EnumToString(wordID) +
                         " not found. Check your spelling or add it inside Settings Window");
    return TextTable::Empty();
}

const std::string& LocalizationCore::GetText(std::string_view wordID) const {
    if (auto id = engine::EnumTryParse<WordIDs>(wordID, true)) return GetText(*id);
    engine::log::Error(std::string(wordID) + " could not be found, check your spelling");
    return TextTable::Empty();
}

void LocalizationCore::SetCurrentLanguage(SupportedLanguages language) {
    const auto code = static_cast<std::int32_t>(language);
    // Checked before any state changes, so a refused number leaves language, table and saved value
    // as they were.
    if (!IsSupportedLanguage(code)) {
        engine::log::Error("SetCurrentLanguage: " + std::to_string(code) +
                           " is not a supported language");
        return;
    }
    Apply(language);
    engine::PlayerPrefs::SetInt(kLanguageSaveKey, code);
    Refresh();
}

void LocalizationCore::NextLanguage() {
    Apply(LanguageAfter(currentLanguage_));
    Refresh();
}

void LocalizationCore::PreviousLanguage() {
    Apply(LanguageBefore(currentLanguage_));
    Refresh();
}

// Keeps the member, the table's index and the text engine's default in step. Must run before
// Refresh, or listeners would read the old language.
void LocalizationCore::Apply(SupportedLanguages language) {
    currentLanguage_ = language;
    table_.SetLanguage(language);
    engine::SetDefaultTextLanguage(LanguageTag(language));
}

// Listeners of actionLocalized run before the components redraw.
void LocalizationCore::Refresh() {
    actionLocalized.Invoke();
    RefreshComponents();
}

}  // namespace VornToolKit
