#include "toolkit/localization/LocalizationCore.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "toolkit/localization/LanguageChoice.h"

namespace VornToolKit {
namespace {

const std::string& NoText() {
    static const std::string empty;
    return empty;
}

std::string NameOf(WordIDs id) {
    const std::string_view name = ToString(id);
    return name.empty() ? std::to_string(static_cast<std::int32_t>(id)) : std::string(name);
}

}  // namespace

LocalizationCore::LocalizationCore(IPrefs& prefs) : prefs_(prefs) {}

void LocalizationCore::Initialise(AllAppTexts table, const std::optional<LocalizationData>& settings,
                                  std::int32_t deviceLanguage) {
    table_.Load(std::move(table));
    if (!settings)
        engine::log::Error("Ambrel Localization is not configured properly. Go to Tools->Ambrel->Localization for setup");
    supportedLanguages.assign(kSupportedLanguages.begin(), kSupportedLanguages.end());

    std::int32_t saved = kNoLanguageSaved;
    if (prefs_.HasKey(kLanguageSaveKey))
        saved = prefs_.GetInt(kLanguageSaveKey, kNoLanguageSaved);
    else
        prefs_.SetInt(kLanguageSaveKey, kNoLanguageSaved);
    if (saved != kNoLanguageSaved && !IsSupportedLanguage(saved))
        engine::log::Error(std::string(kLanguageSaveKey) + " holds " + std::to_string(saved) +
                           ", which is no supported language; choosing the start language again");

    const SupportedLanguages fallback = settings ? settings->defaultLanguage : LocalizationData{}.defaultLanguage;
    SetCurrentLanguage(ChooseStartLanguage(saved, deviceLanguage, fallback));
}

const std::string& LocalizationCore::GetText(WordIDs wordID) const {
    if (const std::string* text = table_.Find(wordID)) return *text;
    engine::log::Warning(NameOf(wordID) + " not found. Check your spelling or add it inside Settings Window");
    return NoText();
}

const std::string& LocalizationCore::GetText(std::string_view wordID) const {
    if (auto id = TryParseWordIDs(wordID, true)) return GetText(*id);
    engine::log::Error(std::string(wordID) + " could not be found, check your spelling");
    return NoText();
}

void LocalizationCore::SetCurrentLanguage(SupportedLanguages language) {
    const auto code = static_cast<std::int32_t>(language);
    if (!IsSupportedLanguage(code)) {
        engine::log::Error("SetCurrentLanguage: " + std::to_string(code) + " is not a supported language");
        return;
    }
    Apply(language);
    prefs_.SetInt(kLanguageSaveKey, code);
    Refresh();
}

void LocalizationCore::NextLanguage() {
    auto it = std::find(supportedLanguages.begin(), supportedLanguages.end(), currentLanguage_);
    if (it != supportedLanguages.end()) Apply(++it == supportedLanguages.end() ? supportedLanguages.front() : *it);
    Refresh();
}

void LocalizationCore::PreviousLanguage() {
    auto it = std::find(supportedLanguages.begin(), supportedLanguages.end(), currentLanguage_);
    if (it != supportedLanguages.end()) Apply(it == supportedLanguages.begin() ? supportedLanguages.back() : *--it);
    Refresh();
}

void LocalizationCore::LocalizationAllText() { labels_.RefreshAll(); }

void LocalizationCore::Apply(SupportedLanguages language) {
    currentLanguage_ = language;
    table_.SetLanguage(language);
}

void LocalizationCore::Refresh() {
    actionLocalized.Invoke();
    labels_.RefreshAll();
}

}  // namespace VornToolKit
