#pragma once
// Languages of the text table, numbered as the engine reports device languages. Member names
// come from engine::EnumToString / EnumTryParse.
#include <algorithm>
#include <array>
#include <cstdint>

#include "engine/text/Enum.h"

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
static_assert(std::is_sorted(kSupportedLanguages.begin(), kSupportedLanguages.end()));

// Position in kSupportedLanguages, or -1 when the number is no member.
constexpr int LanguageSlot(std::int32_t code) {
    for (int i = 0; i < kLanguageCount; ++i)
        if (static_cast<std::int32_t>(kSupportedLanguages[i]) == code) return i;
    return -1;
}
constexpr int LanguageSlot(SupportedLanguages language) {
    return LanguageSlot(static_cast<std::int32_t>(language));
}
constexpr bool IsSupportedLanguage(std::int32_t code) {
    return LanguageSlot(code) >= 0;
}

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::SupportedLanguages> {
    static constexpr engine::EnumMember<VornToolKit::SupportedLanguages> members[] = {
#define VORN_LANGUAGE(code, name) {VornToolKit::SupportedLanguages::name, #name},
#include "toolkit/localization/SupportedLanguages.def"
#undef VORN_LANGUAGE
    };
};
