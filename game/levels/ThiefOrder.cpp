/*
 * Activates the objects of a list in order, where count is the index reached so far and
 * isCompleted ends the sequence.
 */
#include "game/levels/ThiefOrder.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"

namespace game {

void ThiefOrder::SortingThief() {
    if (isCompleted) return;
    const int last = static_cast<int>(ListThief.size()) - 1;
    // Also covers an empty list: last is then -1, equal to the initial count, so the first call
    // completes.
    if (count >= last) {
        isCompleted = true;
        return;
    }
    ++count;
    // An empty entry shows nothing but still uses up its call.
    if (engine::GameObject* thief = ListThief[static_cast<std::size_t>(count)].get())
        thief->SetActive(true);
    // With three entries count goes 0, 1, 2, and the third call completes.
    isCompleted = count >= last;
}

VORN_REFLECT(ThiefOrder) {
    r.Field("ListThief", &ThiefOrder::ListThief);
    r.Field("count", &ThiefOrder::count);
    r.Field("isCompleted", &ThiefOrder::isCompleted);
    r.Op("SortingThief", &ThiefOrder::SortingThief);
}

}  // namespace game
