#pragma once
// Member names of enumerations, declared once per enumeration as a table in declaration order:
//
//   template <> struct engine::EnumNames<game::LevelState> {
//       static constexpr engine::EnumMember<game::LevelState> members[] = {
//           {game::LevelState::LevelPlayedYet, "LevelPlayedYet"}, {game::LevelState::LevelUnlock,
//           "LevelUnlock"}};
//   };
//
// Conversions follow .NET's Enum.ToString and Enum.TryParse.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/text/Parse.h"

namespace engine {

template <class E>
struct EnumMember {
    E value;
    std::string_view name;
};

template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::members;
};

// Declared members in declaration order (the first is the "first declared value").
template <NamedEnum E>
constexpr std::span<const EnumMember<E>> EnumMembers() {
    return EnumNames<E>::members;
}

namespace enum_detail {

// True when member i has the value i, so a value finds its member by index.
template <NamedEnum E>
constexpr bool Dense() {
    const auto members = EnumMembers<E>();
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (std::cmp_not_equal(static_cast<std::underlying_type_t<E>>(members[i].value), i))
            return false;
    }
    return true;
}

}  // namespace enum_detail

// The first declared member with this value, if any.
template <NamedEnum E>
constexpr const EnumMember<E>* EnumFind(E value) {
    const auto members = EnumMembers<E>();
    if constexpr (enum_detail::Dense<E>()) {
        const auto n = static_cast<std::underlying_type_t<E>>(value);
        return std::cmp_greater_equal(n, 0) && std::cmp_less(n, members.size()) ? &members[n]
                                                                                : nullptr;
    } else {
        for (const auto& m : members) {
            if (m.value == value) return &m;
        }
        return nullptr;
    }
}

template <NamedEnum E>
constexpr bool EnumIsDefined(E value) {
    return EnumFind(value) != nullptr;
}

// The member's name; a value without a member gives its decimal number, as .NET does.
template <NamedEnum E>
std::string EnumToString(E value) {
    if (const auto* m = EnumFind(value)) return std::string(m->name);
    return std::to_string(+static_cast<std::underlying_type_t<E>>(value));
}

// A member name (letter case ignored only when asked) or a decimal number that fits the
// underlying type, member or not; surrounding whitespace is ignored.
template <NamedEnum E>
std::optional<E> EnumTryParse(std::string_view text, bool ignoreCase = false) {
    using U = std::underlying_type_t<E>;
    text = text::Trim(text);
    if (text.empty()) return std::nullopt;
    const char c = text.front();
    if ((c >= '0' && c <= '9') || c == '-' || c == '+') {
        const auto n = text::TryParseLong(text);
        if (!n || !std::in_range<U>(*n)) return std::nullopt;
        return static_cast<E>(static_cast<U>(*n));
    }
    for (const auto& m : EnumMembers<E>()) {
        if (ignoreCase ? text::EqualsIgnoreCase(text, m.name) : text == m.name) return m.value;
    }
    return std::nullopt;
}

}  // namespace engine
