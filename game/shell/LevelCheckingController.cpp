/*
 * Detects a finished level by counting calls; the listed objects themselves are not inspected,
 * only their number matters.
 */
#include "game/shell/LevelCheckingController.h"

#include "engine/reflect/Reflect.h"

namespace game {

void LevelCheckingController::CheckWin() {
    // Calls after completion are ignored, so the delayed event is scheduled once.
    if (isCompleted) return;
    ++count;
    // With 3 objects the first two calls return here and the third completes; an empty list
    // completes on the first call.
    if (count < static_cast<int>(listSceneObject.size())) return;
    isCompleted = true;
    Invoke("DelayCompleted", [this] { DelayCompleted(); }, delayTime);
}

void LevelCheckingController::DelayCompleted() { actionCompleted.Invoke(); }

VORN_REFLECT(LevelCheckingController) {
    r.Field("listSceneObject", &LevelCheckingController::listSceneObject);
    r.Field("count", &LevelCheckingController::count);
    r.Field("delayTime", &LevelCheckingController::delayTime);
    r.Field("actionCompleted", &LevelCheckingController::actionCompleted);
    r.Field("isCompleted", &LevelCheckingController::isCompleted);
    r.Op("CheckWin", &LevelCheckingController::CheckWin);
    r.Op("DelayCompleted", &LevelCheckingController::DelayCompleted);
}

}  // namespace game
