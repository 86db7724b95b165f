#pragma once
// The localization facade all game code calls; each operation uses the manager, creating it on
// first use.
#include <string>
#include <string_view>

#include "toolkit/localization/SupportedLanguages.h"
#include "toolkit/localization/WordIDs.h"

namespace VornToolKit {

class API {
public:
    API() = delete;

    // The text in the current language; "" when there is none (no other language is tried).
    static std::string GetText(WordIDs wordID);
    // By member name, letter case ignored; an unknown name logs an error and yields "".
    static std::string GetText(std::string_view wordID);
    static SupportedLanguages GetCurrentLanguage();
    // Sets, saves and redraws every localized text.
    static void SetCurrentLanguage(SupportedLanguages language);
    // Step through the languages with wrap-around and redraw; not saved.
    static void NextLanguage();
    static void PreviousLanguage();
    // Redraws every active UILocalizationComponent, without notifying.
    static void LocalizationAllText();
};

}  // namespace VornToolKit
