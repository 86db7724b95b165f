/*
 * Gives each Object a slot in one shared table on construction and takes it back on destruction,
 * keeping freed indices for reuse.
 */
#include "engine/core/Object.h"

namespace engine {
namespace detail {
constinit SlotView g_slotView;
std::vector<Slot>& Slots() {
    // Begins with one slot, so the first object gets index 1 and 0 can mean null.
    static std::vector<Slot> slots(1);
    return slots;
}
namespace {
std::vector<std::uint32_t>& FreeList() {
    static std::vector<std::uint32_t> free;
    return free;
}
std::size_t& Live() {
    static std::size_t live = 0;
    return live;
}
}  // namespace
}  // namespace detail

Object::Object() {
    auto& slots = detail::Slots();
    auto& free = detail::FreeList();
    std::uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots.size());
        slots.emplace_back();
        // Growing may move the storage, so the view that handles read must be renewed.
        detail::g_slotView = {slots.data(), slots.size()};
    }
    slots[index].object = this;
    id_ = {index, slots[index].generation};
    ++detail::Live();
}

Object::~Object() {
    auto& slot = detail::Slots()[id_.index];
    slot.object = nullptr;
    // If index 3 was at generation 1, its next object gets {3, 2} and old handles read null.
    ++slot.generation;
    detail::FreeList().push_back(id_.index);
    --detail::Live();
}

std::size_t Object::LiveCount() { return detail::Live(); }

}  // namespace engine
