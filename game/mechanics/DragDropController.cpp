/*
 * Turns completed drops into a level end that runs in two timed stages. CheckWin raises the count
 * and, at the goal, schedules Win, which fires `actionWin` and schedules `actionSoundEnd` in turn.
 * Both stages are pending calls on this component, so disabling it drops whichever is still
 * waiting.
 */
#include "game/mechanics/DragDropController.h"

#include "engine/reflect/Reflect.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/LevelControl.h"
#include "game/mechanics/TouchObject.h"

namespace game {

void DragDropController::Awake() {
    if (allowInstance) instance = this;
}

void DragDropController::OnDisable() {
    CancelInvoke();
    PlayBackgroundMusic();
}

void DragDropController::CheckWin() {
    if (isCompleted) return;
    // The drop is counted before the comparison: with three entries in `ListObject`, the third
    // call makes 3 < 3 false and ends the level. An empty list ends it on the first call.
    ++countTarget;
    if (countTarget < static_cast<int>(ListObject.size())) return;
    // Set before the delay, so a further call during `_timeDelayEnd` cannot schedule a second Win.
    isCompleted = true;
    Invoke(
        "Win", [this] { Win(); }, _timeDelayEnd);
}

void DragDropController::Win() {
    actionWin.Invoke();
    Invoke(
        "SoundEnd",
        [this] {
            // The sound setting is read when the delay runs out, so a change made after the win
            // still counts.
            if (SoundIsOn()) actionSoundEnd.Invoke();
        },
        _timeDelaySound);
}

// Returns the raised value: from the default 10, the first press gets 12 and the next 14.
int DragDropController::Sorting() {
    return sortingOrder += 2;
}

float DragDropController::Depth() {
    return depth += 0.1f;
}

void DragDropController::AllowListDragDropControll(bool _allow) {
    for (auto& d : ListDragDropCheck)
        if (d) d->allowRightPos = _allow;
    // `blockTouch` has the opposite sense of `allowRightPos`, hence the negation.
    for (auto& t : ListTouchObject)
        if (t) t->blockTouch = !_allow;
}

VORN_REFLECT(DragDropController) {
    r.Field("ListObject", &DragDropController::ListObject);
    r.Field("ListDragDropCheck", &DragDropController::ListDragDropCheck);
    r.Field("ListTouchObject", &DragDropController::ListTouchObject);
    r.Field("countTarget", &DragDropController::countTarget);
    r.Field("sortingOrder", &DragDropController::sortingOrder);
    r.Field("depth", &DragDropController::depth);
    r.Field("_timeDelayEnd", &DragDropController::_timeDelayEnd);
    r.Field("_timeDelaySound", &DragDropController::_timeDelaySound);
    r.Field("isCompleted", &DragDropController::isCompleted);
    r.Field("currentObject", &DragDropController::currentObject);
    r.Field("enbleControllerByDistance", &DragDropController::enbleControllerByDistance);
    r.Field("distanceToRightPosX", &DragDropController::distanceToRightPosX);
    r.Field("distanceToRightPosY", &DragDropController::distanceToRightPosY);
    r.Field("actionWin", &DragDropController::actionWin);
    r.Field("actionSoundEnd", &DragDropController::actionSoundEnd);
    r.Field("allowInstance", &DragDropController::allowInstance);
    r.Op("CheckWin", &DragDropController::CheckWin);
    r.Op("DecreaseTarget", &DragDropController::DecreaseTarget);
    r.Op("Sorting", &DragDropController::Sorting);
    r.Op("Depth", &DragDropController::Depth);
    r.Op("AllowListDragDropControll", &DragDropController::AllowListDragDropControll);
}

}  // namespace game
