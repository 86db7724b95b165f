#pragma once
// Item kinds of typed drop targets; `All` on a target accepts every kind. Member names are the
// scene-data names.
#include "engine/text/Enum.h"

namespace game {

enum class DragDropItemType { Type1 = 0, Type2 = 1, Type3 = 2, All = 3 };

}  // namespace game

template <>
struct engine::EnumNames<game::DragDropItemType> {
    static constexpr engine::EnumMember<game::DragDropItemType> members[] = {
        {game::DragDropItemType::Type1, "Type1"},
        {game::DragDropItemType::Type2, "Type2"},
        {game::DragDropItemType::Type3, "Type3"},
        {game::DragDropItemType::All, "All"},
    };
};
