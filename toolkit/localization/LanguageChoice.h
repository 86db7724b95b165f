#pragma once
// Which language to start in, and the language cycle.
#include <cstdint>
#include <string_view>

#include "toolkit/localization/SupportedLanguages.h"

namespace VornToolKit {

inline constexpr std::string_view kLanguageSaveKey = "LanguageSaveFile";
inline constexpr std::int32_t kNoLanguageSaved = -1;

// The saved language when it is a member; otherwise the device language when supported (the
// Chinese variants 40 and 41 are not), else the fallback.
SupportedLanguages ChooseStartLanguage(std::int32_t saved, std::int32_t deviceLanguage,
                                       SupportedLanguages fallback);

// Next / previous in ascending number with wrap-around; a non-member is returned unchanged.
SupportedLanguages LanguageAfter(SupportedLanguages language);
SupportedLanguages LanguageBefore(SupportedLanguages language);

}  // namespace VornToolKit
