#pragma once
// Languages of the text table, numbered as the engine reports device languages.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "toolkit/localization/NameTable.h"

namespace VornToolKit {

enum class SupportedLanguages : std::int32_t {
#define VORN_LANGUAGE(code, name) name = code,
#include "toolkit/localization/SupportedLanguages.def"
#undef VORN_LANGUAGE
};

// Every member in ascending number.
inline constexpr std::array kSupportedLanguages{
#define VORN_LANGUAGE(code, name) SupportedLanguages::name,
#include "toolkit/localization/SupportedLanguages.def"
#undef VORN_LANGUAGE
};
inline constexpr int kLanguageCount = static_cast<int>(kSupportedLanguages.size());

std::string_view ToString(SupportedLanguages language);  // "" for a number that is no member
std::optional<SupportedLanguages> TryParseSupportedLanguages(std::string_view name, bool ignoreCase = false);

// Position in kSupportedLanguages, or -1 when the number is no member.
constexpr int LanguageSlot(std::int32_t code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (static_cast<std::int32_t>(kSupportedLanguages[i]) == code) return i;
    return -1;
}
constexpr int LanguageSlot(SupportedLanguages language) { return LanguageSlot(static_cast<std::int32_t>(language)); }
constexpr bool IsSupportedLanguage(std::int32_t code) { return LanguageSlot(code) >= 0; }

}  // namespace VornToolKit
