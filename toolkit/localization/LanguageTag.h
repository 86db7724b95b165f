#pragma once
// The BCP 47 tag of a supported language, for the text engine (glyph forms, line breaks).
#include <string_view>

#include "toolkit/localization/SupportedLanguages.h"

namespace VornToolKit {

std::string_view LanguageTag(SupportedLanguages language);

}  // namespace VornToolKit
