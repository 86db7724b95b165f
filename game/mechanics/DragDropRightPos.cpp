/*
 * Keeps the free or taken state of a drop target and passes its changes on to scene events and to
 * the drag objects listed under it. Taking or freeing it through SetEmptyPosState can lock those
 * objects, and DelayActionAfterEnd is the timed way to unlock them again. The two calls are not
 * chained here, so something else, such as a scene event, has to start the second.
 */
#include "game/mechanics/DragDropRightPos.h"

#include <exception>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropCollision.h"

namespace game {

// A collider assigned in the scene is kept; only an empty reference is filled from the same
// object.
void DragDropRightPos::Awake() {
    if (!_collider2D) _collider2D = GetComponent<engine::Collider2D>();
}

// The flag is written first, so listeners of `actionCompleted` already see the new state. What
// they throw is logged and goes no further, which lets the caller finish its own work.
void DragDropRightPos::SetEmptyPosState(bool status) {
    isEmptyPos = status;
    try {
        // Locks the listed objects whether the target is being taken or freed; `status` plays no
        // part.
        if (allowControllDragDrop) SetDragDropState(false);
        actionCompleted.Invoke();
    } catch (const std::exception& e) {
        engine::log::Error(gameObject().Path() + ": actionCompleted failed: " + e.what());
    } catch (...) {
        engine::log::Error(gameObject().Path() + ": actionCompleted failed");
    }
}

void DragDropRightPos::SetDragDropState(bool allowRightpos) {
    for (auto& d : dragDrops)
        if (d) d->allowRightPos = allowRightpos;
}

// Marks the listed targets as taken by writing their flags directly, so their own
// `actionCompleted` does not fire and no locks are applied.
void DragDropRightPos::SetBlock() {
    for (auto& t : dragDropRightPos)
        if (t) t->isEmptyPos = false;
}

void DragDropRightPos::DelayActionAfterEnd() {
    StartCoroutine(DelayedReenable());
}

engine::Routine DragDropRightPos::DelayedReenable() {
    // Each call to DelayActionAfterEnd starts its own wait, so two calls fire `actionDelayDone`
    // twice.
    co_await engine::WaitForSeconds(timeDelayAfterCompleted);
    if (allowControllDragDrop) SetDragDropState(true);
    actionDelayDone.Invoke();
}

void DragDropRightPos::SetCurrentDragDrog(DragDrop* _dragDrop) {
    dragDrop = _dragDrop;
}

void DragDropRightPos::ClearActionDragDrog() {
    if (DragDrop* d = dragDrop.get()) d->CleadActionComplete();
}

VORN_REFLECT(DragDropRightPos) {
    r.Field("dragDropItemType", &DragDropRightPos::dragDropItemType);
    r.Field("dragDropCollision", &DragDropRightPos::dragDropCollision);
    r.Field("dragDropItemTargetType", &DragDropRightPos::dragDropItemTargetType);
    r.Field("dragDrop", &DragDropRightPos::dragDrop);
    r.Field("isEmptyPos", &DragDropRightPos::isEmptyPos);
    r.Field("timeDelayAfterCompleted", &DragDropRightPos::timeDelayAfterCompleted);
    r.Field("allowControllDragDrop", &DragDropRightPos::allowControllDragDrop);
    r.Field("dragDrops", &DragDropRightPos::dragDrops);
    r.Field("dragDropRightPos", &DragDropRightPos::dragDropRightPos);
    r.Field("actionCompleted", &DragDropRightPos::actionCompleted);
    r.Field("actionDelayDone", &DragDropRightPos::actionDelayDone);
    r.Field("_collider2D", &DragDropRightPos::_collider2D);
    r.Op("SetEmptyPosState", &DragDropRightPos::SetEmptyPosState);
    r.Op("SetEmptyPos", &DragDropRightPos::SetEmptyPos);
    r.Op("SetNotEmptyPos", &DragDropRightPos::SetNotEmptyPos);
    r.Op("SetDragDropState", &DragDropRightPos::SetDragDropState);
    r.Op("SetBlock", &DragDropRightPos::SetBlock);
    r.Op("DelayActionAfterEnd", &DragDropRightPos::DelayActionAfterEnd);
    r.Op("SetCurrentDragDrog", &DragDropRightPos::SetCurrentDragDrog);
    r.Op("ClearActionDragDrog", &DragDropRightPos::ClearActionDragDrog);
}

}  // namespace game
