#pragma once
// A language's own name for display.
#include <string_view>

#include "toolkit/localization/SupportedLanguages.h"

namespace game {

class Language {
public:
    Language() = delete;
    // "English" for a value outside the game's fourteen languages.
    static std::string_view ConvertLanguage(VornToolKit::SupportedLanguages language);
};

}  // namespace game
