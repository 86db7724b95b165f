#pragma once
#include <string_view>

#include "engine/text/Enum.h"

namespace VornToolKit {

// The member name (the text sent or stored) without building a string.
template <engine::NamedEnum E>
constexpr std::string_view Wire(E value) {
    const auto* member = engine::EnumFind(value);
    return member ? member->name : std::string_view();
}

}  // namespace VornToolKit
