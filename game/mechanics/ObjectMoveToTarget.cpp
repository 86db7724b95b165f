/*
 * Each MoveToTarget call picks the first marker that is not gone, starts the optional scale and
 * rotation tweens beside the move, and by default destroys the marker at once. The end of the move
 * calls Arrived, which fires its events and, when IsWin holds, schedules the winning ones. The
 * list is never shortened: progress is read from which of its entries still exist.
 */
#include "game/mechanics/ObjectMoveToTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/LevelControl.h"

namespace game {

namespace {
// A marker destroyed this frame is already gone for the win check.
bool Gone(const engine::Ref<engine::Transform>& marker) {
    return !marker || marker->gameObject().isPendingDestroy();
}
}  // namespace

void ObjectMoveToTarget::Start() {
    if (moveOnInit) MoveToTarget();
}

bool ObjectMoveToTarget::IsWin() const {
    // An empty list also counts as won, since all_of is true for no elements.
    return std::all_of(ListTarget.begin(), ListTarget.end(), Gone);
}

void ObjectMoveToTarget::MoveToTarget() {
    auto found = std::find_if_not(ListTarget.begin(), ListTarget.end(), Gone);
    // With no marker left the call ends without a move and without firing any event.
    if (found == ListTarget.end()) return;
    engine::Transform& marker = **found;

    // The start event fires either here, before any delay, or from the tween's OnStart further
    // down; useDelayOnStart chooses which, so it is not fired twice.
    if (!useDelayOnStart) actionStart.Invoke();
    if (auto* sprite = GetComponent<engine::SpriteRenderer>()) {
        sprite->sortingOrder = layerTarget;
        if (enableVisibleOutSideMask)
            sprite->maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    }

    engine::Transform& t = transform();
    // With baseSpeed each tween works out its own duration from its own distance, so scale,
    // rotation and move need not end together. Only the move reports arrival.
    if (useScaleFocus)
        engine::DOScale(t, targetScaleFocus, moveTime).SetDelay(delayTime).SetSpeedBased(baseSpeed);
    if (rotateFollowTargwt)
        engine::DORotate(t, marker.eulerAngles(), moveTime)
            .SetDelay(delayTime)
            .SetSpeedBased(baseSpeed);
    auto move = engine::DOMove(t, marker.position(), moveTime)
                    .SetEase(engine::Ease::Linear)
                    .SetDelay(delayTime)
                    .SetSpeedBased(baseSpeed)
                    .OnComplete([self = engine::Ref<ObjectMoveToTarget>(this)] {
                        if (self) self->Arrived();
                    });
    if (useDelayOnStart)
        move.OnStart([self = engine::Ref<ObjectMoveToTarget>(this)] {
            if (self) self->actionStart.Invoke();
        });
    // Done at departure, after the marker's position and rotation have been read. Gone counts a
    // marker pending destruction, so another call in the same frame already picks the next one,
    // and with three markers the third flight is the winning one. When the flag is off, the same
    // marker is chosen again until something else removes it.
    if (destroyTargetWhenDone) engine::Destroy(&marker.gameObject());
}

void ObjectMoveToTarget::Arrived() {
    actionMoveDone.Invoke();
    // This delay and the winning one below both count from arrival and are independent. With
    // moveDoneDelayTime 1 and delayTimeWin 0.5, actionCompleted fires before actionMoveDoneDelay.
    Invoke(
        "MoveDoneDelay", [this] { actionMoveDoneDelay.Invoke(); }, moveDoneDelayTime);
    if (!IsWin()) return;
    Invoke(
        "Win",
        [this] {
            actionCompleted.Invoke();
            // The switch is read when the delay ends, so a change made during the wait is
            // respected.
            if (SoundIsOn()) actionSoundEnd.Invoke();
        },
        delayTimeWin);
}

VORN_REFLECT(ObjectMoveToTarget) {
    r.Field("ListTarget", &ObjectMoveToTarget::ListTarget);
    r.Field("layerTarget", &ObjectMoveToTarget::layerTarget);
    r.Field("moveTime", &ObjectMoveToTarget::moveTime);
    r.Field("baseSpeed", &ObjectMoveToTarget::baseSpeed);
    r.Field("rotateFollowTargwt", &ObjectMoveToTarget::rotateFollowTargwt);
    r.Field("delayTime", &ObjectMoveToTarget::delayTime);
    r.Field("moveDoneDelayTime", &ObjectMoveToTarget::moveDoneDelayTime);
    r.Field("delayTimeWin", &ObjectMoveToTarget::delayTimeWin);
    r.Field("enableVisibleOutSideMask", &ObjectMoveToTarget::enableVisibleOutSideMask);
    r.Field("useDelayOnStart", &ObjectMoveToTarget::useDelayOnStart);
    r.Field("destroyTargetWhenDone", &ObjectMoveToTarget::destroyTargetWhenDone);
    r.Field("useScaleFocus", &ObjectMoveToTarget::useScaleFocus);
    r.Field("targetScaleFocus", &ObjectMoveToTarget::targetScaleFocus);
    r.Field("moveOnInit", &ObjectMoveToTarget::moveOnInit);
    r.Field("actionStart", &ObjectMoveToTarget::actionStart);
    r.Field("actionMoveDone", &ObjectMoveToTarget::actionMoveDone);
    r.Field("actionMoveDoneDelay", &ObjectMoveToTarget::actionMoveDoneDelay);
    r.Field("actionCompleted", &ObjectMoveToTarget::actionCompleted);
    r.Field("actionSoundEnd", &ObjectMoveToTarget::actionSoundEnd);
    r.Op("MoveToTarget", &ObjectMoveToTarget::MoveToTarget);
    r.Op("IsWin", &ObjectMoveToTarget::IsWin);
}

}  // namespace game
