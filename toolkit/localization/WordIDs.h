#pragma once
// Text ids: the key of every row of the text table. The enum, the count and the member names
// (engine::EnumToString / EnumTryParse) all come from WordIDs.def.
#include <cstdint>

#include "engine/text/Enum.h"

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

}  // namespace VornToolKit

template <>
struct engine::EnumNames<VornToolKit::WordIDs> {
    static constexpr engine::EnumMember<VornToolKit::WordIDs> members[] = {
#define VORN_WORD_ID(number, name) {VornToolKit::WordIDs::name, #name},
#include "toolkit/localization/WordIDs.def"
#undef VORN_WORD_ID
    };
};

namespace VornToolKit {

// Listed in number order with no gap, so a number finds its member by index.
static_assert([] {
    const auto members = engine::EnumMembers<WordIDs>();
    for (std::size_t i = 0; i < members.size(); ++i)
        if (static_cast<std::size_t>(members[i].value) != i) return false;
    return members.size() == static_cast<std::size_t>(kWordIDsCount);
}());

}  // namespace VornToolKit
