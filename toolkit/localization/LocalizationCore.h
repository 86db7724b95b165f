#pragma once
// The language state and text lookup behind the localization manager: the loaded table, the
// current language (saved in the key-value store under "LanguageSaveFile") and the change
// notification. Main thread only.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "toolkit/localization/AppTexts.h"
#include "toolkit/localization/LocalizationData.h"
#include "toolkit/localization/TextTable.h"
#include "toolkit/localization/WordIDs.h"

namespace VornToolKit {

class LocalizationCore {
public:
    LocalizationCore() = default;
    virtual ~LocalizationCore() = default;
    LocalizationCore(const LocalizationCore&) = delete;
    LocalizationCore& operator=(const LocalizationCore&) = delete;

    // Takes the table, then the start language: the saved one, else the device language when
    // supported, else the record's default (English without a record). Saves and refreshes.
    void Initialise(AllAppTexts table, const std::optional<LocalizationData>& settings,
                    std::int32_t deviceLanguage);

    // The text in the current language; "" (with a warning) when no row has the id, "" when the
    // row has no entry for the language. Valid until the table is loaded again.
    const std::string& GetText(WordIDs wordID) const;
    // The name is matched ignoring letter case; an unknown name logs an error and yields "".
    const std::string& GetText(std::string_view wordID) const;

    SupportedLanguages GetCurrentLanguage() const { return currentLanguage_; }
    // Sets, saves and refreshes; a number that is no supported language is refused with an error.
    void SetCurrentLanguage(SupportedLanguages language);
    // Step through supportedLanguages with wrap-around and refresh, without saving.
    void NextLanguage();
    void PreviousLanguage();
    // Redraws the shown labels only; no notification.
    void LocalizationAllText() { RefreshLabels(); }

    const AllAppTexts& allWords() const { return table_.texts(); }

    engine::Event<> actionLocalized;  // fires on every language change
    std::vector<SupportedLanguages> supportedLanguages;

protected:
    // After a language change: every active component that shows localized text.
    virtual void RefreshComponents() {}
    // For LocalizationAllText: every active UILocalizationComponent.
    virtual void RefreshLabels() {}

private:
    void Apply(SupportedLanguages language);
    void Refresh();

    TextTable table_;
    SupportedLanguages currentLanguage_ = SupportedLanguages::English;
};

}  // namespace VornToolKit
