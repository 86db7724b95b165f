#pragma once
// Collider tags the mechanics look for; the tag text is the member name.
#include "engine/text/Enum.h"

namespace game {

enum class TagName { Slot = 0, Player = 1 };

}  // namespace game

template <>
struct engine::EnumNames<game::TagName> {
    static constexpr engine::EnumMember<game::TagName> members[] = {
        {game::TagName::Slot, "Slot"},
        {game::TagName::Player, "Player"},
    };
};
