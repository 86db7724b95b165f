#pragma once
// Every component class gets a small integer id the first time it is seen (added to an object or
// asked for), and whether one class derives from another is learned once per pair from the
// language's own type information, then read from a table: lookups and per-frame walks test
// subclassing without a cast. Main thread only, like the rest of the object model.
#include <climits>
#include <cstdint>
#include <typeinfo>
#include <vector>

namespace engine::detail {

inline constexpr std::int32_t kNotLearned = INT32_MIN, kUnrelated = INT32_MIN + 1;

struct ComponentType {
    std::uint32_t id = 0;
    const std::type_info* info = nullptr;
    // Indexed by another class's id: kNotLearned, kUnrelated, or the byte offset from the
    // Component to that base (non-zero only for interfaces beside Component).
    mutable std::vector<std::int32_t> derives;
};

// The record of a class, made on first sight.
const ComponentType& TypeOf(const std::type_info& type);
// Stores what a cast found for (derived, base): the offset, or kUnrelated for a null cast.
std::int32_t Learn(const ComponentType& derived, std::uint32_t base, const void* component, const void* cast);

template <class T>
std::uint32_t TypeIdFor() {
    static const std::uint32_t id = TypeOf(typeid(T)).id;
    return id;
}

}  // namespace engine::detail
