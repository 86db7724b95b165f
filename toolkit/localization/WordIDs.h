#pragma once
// Text ids: the key of every row of the text table. Enum, count and name lookups all come from
// WordIDs.def.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "toolkit/localization/NameTable.h"

namespace VornToolKit {

enum class WordIDs : std::int32_t {
#define VORN_WORD_ID(number, name) name = number,
#include "toolkit/localization/WordIDs.def"
#undef VORN_WORD_ID
};

inline constexpr std::int32_t kWordIDsCount = 0
#define VORN_WORD_ID(number, name) +1
#include "toolkit/localization/WordIDs.def"
#undef VORN_WORD_ID
    ;

// The member name, or "" for a number that is no member.
std::string_view ToString(WordIDs id);
std::optional<WordIDs> TryParseWordIDs(std::string_view name, bool ignoreCase = false);
// Every member in ascending number.
std::span<const NamedValue<WordIDs>> AllWordIDs();

}  // namespace VornToolKit
