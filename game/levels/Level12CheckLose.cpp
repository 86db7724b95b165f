/*
 * Counts the calls to CheckLose and fires actionLose once, on the first call that finds the count
 * at or past the list's size and the target missing or empty.
 */
#include "game/levels/Level12CheckLose.h"

#include "engine/reflect/Reflect.h"
#include "game/mechanics/DragDropRightPos.h"

namespace game {

void Level12CheckLose::CheckLose() {
    if (isCompleted) return;
    ++count;
    const bool empty = !dragDropRightPos || dragDropRightPos->isEmptyPos;
    // With three listed objects, calls 1 and 2 cannot lose. If the target is filled at call 3,
    // later calls still test it again.
    if (count >= static_cast<int>(listSceneObject.size()) && empty) {
        isCompleted = true;
        actionLose.Invoke();
    }
}

VORN_REFLECT(Level12CheckLose) {
    using C = Level12CheckLose;
    r.Field("dragDropRightPos", &C::dragDropRightPos);
    r.Field("listSceneObject", &C::listSceneObject);
    r.Field("count", &C::count);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("actionLose", &C::actionLose);
    r.Op("CheckLose", &C::CheckLose);
}

}  // namespace game
