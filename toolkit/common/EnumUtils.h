/*
 * Picks an enum value from its member table, either the first or a random one.
 */
#pragma once
#include "engine/core/Random.h"
#include "engine/text/Enum.h"

namespace VornToolKit::EnumUtils {

template <engine::NamedEnum T>
constexpr T GetDefaultEnum() {
    // First in the table, which need not be the value 0.
    return engine::EnumMembers<T>().front().value;
}

template <engine::NamedEnum T>
T GetRandomEnum() {
    auto members = engine::EnumMembers<T>();
    // The upper bound is exclusive: three members draw an index from 0 to 2.
    return members[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(members.size())))].value;
}

}  // namespace VornToolKit::EnumUtils
