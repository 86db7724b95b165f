/*
 * Joins two events that may come in either order: each setter raises its own flag before testing
 * the other one, so the first to arrive only records itself and the second fires actionCompleted.
 */
#include "game/levels/Level2FixStep.h"

#include "engine/reflect/Reflect.h"

namespace game {

void Level2FixStep::SetMaskDone() {
    isMaskDone = true;
    if (isWukongDone) actionCompleted.Invoke();
}

void Level2FixStep::SetWukongDone() {
    isWukongDone = true;
    if (isMaskDone) actionCompleted.Invoke();
}

VORN_REFLECT(Level2FixStep) {
    r.Field("isMaskDone", &Level2FixStep::isMaskDone);
    r.Field("isWukongDone", &Level2FixStep::isWukongDone);
    r.Field("actionCompleted", &Level2FixStep::actionCompleted);
    r.Op("SetMaskDone", &Level2FixStep::SetMaskDone);
    r.Op("SetWukongDone", &Level2FixStep::SetWukongDone);
}

}  // namespace game
