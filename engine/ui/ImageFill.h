#pragma once
// Which part of an image a fill amount shows, as rectangles of the unit square ((0, 0) bottom
// left). Horizontal and vertical fills are exact; radial fills approximate their wedge with a
// few strips per quarter turn.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/text/Enum.h"

namespace engine::ui {

enum class FillMethod : std::uint8_t { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// Origins: Horizontal Left 0, Right 1; Vertical Bottom 0, Top 1; Radial90 BottomLeft 0, TopLeft
// 1, TopRight 2, BottomRight 3; Radial180 Bottom 0, Left 1, Top 2, Right 3; Radial360 Bottom 0,
// Right 1, Top 2, Left 3.
void FillPieces(FillMethod method, int origin, bool clockwise, float amount, std::vector<Rect>& out);

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::FillMethod> {
    using E = engine::ui::FillMethod;
    static constexpr engine::EnumMember<E> members[] = {
        {E::Horizontal, "Horizontal"}, {E::Vertical, "Vertical"}, {E::Radial90, "Radial90"},
        {E::Radial180, "Radial180"},   {E::Radial360, "Radial360"}};
};
