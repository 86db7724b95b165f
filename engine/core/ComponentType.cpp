/*
 * Keeps one record per class, made by TypeOf on first request, and fills its table of base offsets
 * pair by pair as Learn is handed cast results. Records are held by pointer, so the references
 * TypeOf returns survive a rehash of the map.
 */
#include "engine/core/ComponentType.h"

#include <memory>
#include <typeindex>
#include <unordered_map>

namespace engine::detail {
namespace {
struct Table {
    // type_index compares names across shared libraries and keeps classes local to a file apart.
    std::unordered_map<std::type_index, std::unique_ptr<ComponentType>> byType;
    std::uint32_t next = 1;
};
Table& Types() {
    static Table table;
    return table;
}
}  // namespace

const ComponentType& TypeOf(const std::type_info& type) {
    Table& t = Types();
    auto& slot = t.byType[std::type_index(type)];
    if (!slot) {
        slot = std::make_unique<ComponentType>();
        slot->id = t.next++;
        slot->info = &type;
        // Class 5 gets six entries, 0 to 5, and only its own is known at first.
        slot->derives.assign(slot->id + 1, kNotLearned);
        slot->derives[slot->id] = 0;
    }
    return *slot;
}

std::int32_t Learn(const ComponentType& derived, std::uint32_t base, const void* component, const void* cast) {
    // Grows past the base asked for: base 20 gives 36 entries.
    if (derived.derives.size() <= base) derived.derives.resize(base + 16, kNotLearned);
    const std::int32_t offset = cast ? static_cast<std::int32_t>(static_cast<const char*>(cast) -
                                                                 static_cast<const char*>(component))
                                     : kUnrelated;
    derived.derives[base] = offset;
    return offset;
}

}  // namespace engine::detail
