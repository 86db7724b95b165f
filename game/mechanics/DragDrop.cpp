/*
 * Lets the player pick up an object, drag it and drop it on one of its slots. A press raises and
 * enlarges the item and registers it with the shared controller, drag events move it, and the
 * release asks FindTarget for a slot and goes on to RightDrop or WrongDrop. isTouching links the
 * three: drag and release are ignored unless a press was accepted. Start records the original
 * order, scale and position, which later presses and returns rely on. Movement is done by tweens,
 * which are killed before a press or release starts new ones.
 */
#include "game/mechanics/DragDrop.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/DragDropController.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/KidAnimations.h"
#include "game/mechanics/LevelControl.h"
#include "game/mechanics/LevelObjectID.h"
#include "game/mechanics/RendererOrder.h"
#include "game/mechanics/SortOrderObject.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {

// Local Euler angles in degrees.
constexpr Vec3 kUpright{0, 0, 0};
// The lean an item is left with when a wrong drop does not send it back.
constexpr Vec3 kTilted{0, 0, -15};
constexpr float kPressTweenTime = 0.1f;
constexpr float kGrowTime = 0.25f;
// Seconds that PlayAnimationEnd waits before its animation starts.
constexpr float kEndAnimationWait = 0.5f;

}  // namespace

// Components assigned beforehand are kept; only empty references are looked up on the object.
void DragDrop::Start() {
    camera_ = engine::Camera::main();
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (!skeletonAnimation) skeletonAnimation = GetComponent<engine::SkeletonAnimation>();

    if (spriteRenderer) originOrderLayer = spriteRenderer->sortingOrder;
    // Read second, so the mesh order wins when the object has both renderers.
    if (meshRenderer) originOrderLayer = meshRenderer->sortingOrder;

    engine::Transform& t = transform();
    // Must be read before the scale is set to zero, or the grow tween would have zero as its goal.
    originScale = t.localScale();
    if (useScaleAtFirst) {
        t.SetLocalScale({0, 0, 0});
        engine::DOScale(t, originScale, kGrowTime);
    }
    // The resting place: wrong drops return here and the drag distance is measured from here,
    // unless targetMoveBack is set.
    originPos = t.position();
    if (useRotateAtFirst && allowRotate)
        t.SetLocalEulerAngles({0, 0, engine::Random::Range(-15.f, 15.f)});
    if (useBoxColliderAtFirst) boxColliderSize = originBoxColliderSize;
    // Only an early fetch: ActiveController looks the controller up again if it is still missing.
    if (allowInstance) dragDropController = DragDropController::instance;
}

// Stops everything that could act on the object later. The delayed sound captures a plain `this`
// and is cancelled by name, so the string must match the one used in RightDrop.
void DragDrop::OnDisable() {
    StopAllCoroutines();
    Tweens::Kill(gameObject());
    CancelInvoke("PlaySoundEnd");
}

// The common gate of the pointer handlers: null means the level refuses control or there is no
// controller, and the handler stops.
DragDropController* DragDrop::ActiveController() {
    if (!ControllingLevel()) return nullptr;
    if (!dragDropController) dragDropController = DragDropController::instance;
    return dragDropController.get();
}

Vec3 DragDrop::PointerWorld(const engine::PointerEventData& e) const {
    engine::Camera* camera = camera_ ? camera_.get() : engine::Camera::main();
    // Without a camera the screen coordinates are used as world coordinates.
    if (!camera) return {e.position.x, e.position.y, 0};
    Vec3 m = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {m.x, m.y, 0};  // on the plane the level is drawn in
}

void DragDrop::OnPointerDown(const engine::PointerEventData& e) {
    DragDropController* controller = ActiveController();
    if (!controller) return;
    // A blocked item still answers a press: actionPickupWrong fires in any case, the notice sound
    // only while sound is on.
    if (isBlockTouch) {
        if (SoundIsOn()) actionSoundNoticeBlock.Invoke();
        actionPickupWrong.Invoke();
        return;
    }
    // A placed item can be picked up again only with allowDragWhenRightPos; a completed controller
    // refuses every item.
    if (controller->isCompleted || (IsCompleted && !allowDragWhenRightPos)) return;

    engine::Transform& t = transform();
    // A return or grow tween still under way would pull against the drag.
    Tweens::Kill(gameObject());
    if (useBoxColliderAtFirst) {
        if (dragDropObjectType == DragDropObjectType::Skeletal) {
            if (meshRenderer) meshRenderer->SetEnabled(true);
        } else if (spriteRenderer) {
            spriteRenderer->SetEnabled(true);
        }
        // Picking up this item releases the next one: both its block flag and its collider have to
        // change before it can be pressed.
        if (DragDrop* next = objectNextUnbox.get()) {
            next->isBlockTouch = false;
            if (auto* box = next->GetComponent<engine::BoxCollider2D>()) box->SetEnabled(true);
        }
    }
    PlayMechanicSound(MechanicSound::PickItem);

    // An unplaced item that was held before gets the next local z, in steps of 0.1: starting from
    // 0, the first takes 0.1 and the second 0.2, so no two share a depth.
    if (DragDrop* previous = controller->currentObject.get(); previous && !previous->IsCompleted) {
        controller->depth += 0.1f;
        Vec3 p = previous->transform().localPosition();
        previous->transform().SetLocalPosition({p.x, p.y, controller->depth});
    }
    controller->currentObject = this;

    isTouching = true;
    // The two offsets have opposite signs, and OnPointerDrag relies on it. With touchPos it is
    // item minus touch point and is added. Otherwise it is pointer minus item and is subtracted:
    // pointer 5 and item 3 give 2, so a pointer at 8 puts the item at 6 and the grip stays the
    // same.
    if (engine::Transform* touch = touchPos.get()) {
        Vec3 d = t.position() - touch->position();
        deltaPos = {d.x, d.y, 0};
    } else {
        deltaPos = PointerWorld(e) - t.position();
    }

    // Lifting an item out of its slot undoes the placement: the slot becomes free again, the link
    // is cleared and the controller counts one item less.
    if (IsCompleted) {
        IsCompleted = false;
        if (DragDropRightPos* old = dragDropRightPos.get()) old->SetEmptyPosState(true);
        dragDropRightPos = nullptr;
        --controller->countTarget;
    }

    if (engine::Renderer* r = SpriteElseMesh(spriteRenderer.get(), meshRenderer.get())) {
        r->sortingOrder = originOrderLayer;
        // The shared counter grows by 2 with each press, so the latest item lies above earlier
        // ones of the same base order. With base 5 and the counter at 0, this item gets 7 and the
        // next gets 9. The gap leaves room for a renderer that SetPareOrder puts one above.
        controller->sortingOrder += 2;
        r->sortingOrder = originOrderLayer + controller->sortingOrder;
    }

    // The bonus is added to the recorded scale, not the current one, so repeated presses do not
    // make the item grow further.
    engine::DOScale(t, originScale + Vec3{scaleBonus, scaleBonus, scaleBonus}, kPressTweenTime)
        .SetEase(Ease::Linear);
    if (allowRotate) engine::DORotate(t, kUpright, kPressTweenTime).SetEase(Ease::Linear);
    actionMouseDownCallBack.Invoke();
}

void DragDrop::OnPointerDrag(const engine::PointerEventData& e) {
    DragDropController* controller = ActiveController();
    if (!controller || isBlockTouch || !isTouching) return;
    if (controller->isCompleted || (IsCompleted && !allowDragWhenRightPos)) return;

    engine::Transform& t = transform();
    if (!isDraging) {
        // Measured before this event moves the item, so the position is the one left by the
        // previous event. The callback fires once per drag, because isDraging stays set until the
        // release.
        Vec3 rest = targetMoveBack ? targetMoveBack->position() : originPos;
        if (Vec3::Distance(t.position(), rest) >= distanceCheckDraging) {
            isDraging = true;
            actionMouseDragCheckCallBack.Invoke();
        }
    }
    Vec3 m = PointerWorld(e);
    if (!allowDeltaPos) {
        // Without the offset the item's own position jumps to the pointer.
        t.SetPosition(m);
    } else if (touchPos) {
        t.SetPosition({m.x + deltaPos.x, m.y + deltaPos.y, 0});
    } else {
        t.SetPosition({m.x - deltaPos.x, m.y - deltaPos.y, 0});
    }
}

void DragDrop::OnPointerUp(const engine::PointerEventData&) {
    // Cleared ahead of the checks, so that even an ignored release ends the drag state.
    isDraging = false;
    DragDropController* controller = ActiveController();
    // A release only drops what an accepted press picked up.
    if (!controller || isBlockTouch || !isTouching) return;
    if (controller->isCompleted || (IsCompleted && !allowDragWhenRightPos)) return;

    // From the first release on, the collider has boxColliderSize, which Start took from
    // originBoxColliderSize.
    if (useBoxColliderAtFirst)
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->size = boxColliderSize;
    isTouching = false;
    // The press tweens may still be running and would compete with the scale and rotation set by
    // the drop.
    Tweens::Kill(gameObject());

    // An item that is not ready, or may not be placed, skips the search and counts as a wrong drop
    // wherever it lands.
    DragDropRightPos* target = isReadyForStart && allowRightPos ? FindTarget(*controller) : nullptr;
    if (target)
        RightDrop(*target, *controller);
    else
        WrongDrop();
}

// Returns the first free slot in list order that is close enough, not the nearest one. Closeness
// is tested per axis, limits included: with both limits at 1, an offset of (0.9, 0.9) fits
// although it is about 1.27 away, while (1.1, 0) does not. Empty references and occupied slots are
// skipped.
DragDropRightPos* DragDrop::FindTarget(const DragDropController& controller) const {
    float a = distanceToRightPos, b = distanceToRightPos;
    // The controller's separate limits for x and y then replace the item's own single distance.
    if (controller.enbleControllerByDistance) {
        a = controller.distanceToRightPosX;
        b = controller.distanceToRightPosY;
    }
    Vec3 p = transform().position();
    for (const auto& entry : ListTargetPos) {
        DragDropRightPos* target = entry.get();
        if (!target || !target->isEmptyPos) continue;
        Vec3 q = target->transform().position();
        if (std::fabs(p.x - q.x) <= a && std::fabs(p.y - q.y) <= b) return target;
    }
    return nullptr;
}

// Places the item: it first marks item and slot as taken, then fires actionCompleted, starts the
// scale and move tweens, schedules the end sound and has the controller check for a win. The order
// matters, because events may run listeners that look at this state or remove the slot.
void DragDrop::RightDrop(DragDropRightPos& target, DragDropController& controller) {
    engine::Transform& t = transform();
    // Events below may destroy the slot, so later steps go through this reference and test it
    // first.
    engine::Ref<DragDropRightPos> targetRef(target);
    if (engine::Transform* p = parent.get()) t.SetParent(p, true);
    target.dragDrop = this;
    // Copied before any event fires, so the move still has its goal if the slot disappears.
    const Vec3 targetWorld = target.transform().position();
    // One below the original order, so a placed item lies under resting items of the same base: 5
    // becomes 4.
    if (spriteRenderer) spriteRenderer->sortingOrder = originOrderLayer - 1;
    if (meshRenderer) meshRenderer->sortingOrder = originOrderLayer - 1;

    auto* sortOrder = target.GetComponent<SortOrderObject>();
    // Kept so that the tween can be killed at the end, when the slot's own rotation takes over. It
    // stays empty if no straightening is started.
    engine::Tween straighten;
    if (useAnimWhenDone && allowRotate && !rotateFollowSlotWhenRightPos) {
        straighten = engine::DORotate(t, kUpright, timeMove).SetEase(Ease::Linear);
    } else if (useSortOrderWhenRightPos && !rotateAndPositionToLocalTarget && sortOrder) {
        t.SetLocalEulerAngles(sortOrder->transform().localEulerAngles());
    }

    // Set before the character reacts and before actionCompleted, so both find the item already
    // placed.
    IsCompleted = true;
    dragDropRightPos = targetRef;

    // If the slot is also a character, it reacts to the item's IDs. An item without IDs is still
    // placed; only the reaction is left out.
    if (auto* kid = target.GetComponent<KidAnimations>()) {
        if (auto* id = GetComponent<LevelObjectID>())
            kid->GetAnim(id->objectID, id->WordIDs, true);
        else
            engine::log::Error(gameObject().Path() + " was dropped on the character " +
                               target.gameObject().Path() +
                               " without a LevelObjectID; the character's reaction is skipped");
    }
    // The slot is taken before listeners run, so a search they start will skip it.
    target.SetEmptyPosState(false);
    actionCompleted.Invoke();

    if (!scaleFollowSlotWhenRightPos) {
        engine::DOScale(t, scaleEndToOrigin ? originScale : scaleEnd, timeScaleEnd)
            .SetEase(Ease::Linear)
            .SetUpdate(true);
        const Vec3 o = scaleEndOverride;
        // An override near zero counts as not set: the test is on the squared length, so 1e-10
        // stands for a length of 0.00001.
        if (o.x * o.x + o.y * o.y + o.z * o.z >= 1e-10f) {
            // Removes the scale tween started just above, so that two do not set the scale at
            // once. It has to stay ahead of the move tweens below, which it would stop as well.
            Tweens::Kill(gameObject());
            engine::DOScale(t, o, timeScaleEnd).SetEase(Ease::Linear).SetUpdate(true);
        }
    } else if (targetRef) {
        // A duration of zero, so the item takes the slot's scale without a visible change over
        // time.
        engine::DOScale(t, targetRef->transform().localScale(), 0)
            .SetEase(Ease::Linear)
            .SetUpdate(true);
    }

    if (rotateAndPositionToLocalTarget && targetRef) {
        // These are the slot's local x and y, so the item lands on the slot only if both share the
        // same parent frame.
        const Vec3 local = targetRef->transform().localPosition();
        engine::DOLocalMove(t, {local.x, local.y, depth}, timeMove)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .OnComplete([self = engine::Ref<DragDrop>(this), targetRef] {
                if (self && targetRef)
                    self->transform().SetLocalEulerAngles(
                        targetRef->transform().localEulerAngles());
            });
    }
    // Excludes the local move above, so at most one of the two runs. With neither flag set the
    // item stays where it was released.
    if (useAnimWhenDone && !rotateAndPositionToLocalTarget) {
        engine::DOMove(t, {targetWorld.x, targetWorld.y, depth}, timeMove)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .OnComplete([self = engine::Ref<DragDrop>(this)] {
                if (!self) return;
                // The effect takes the item's position, so it is spawned before the item may be
                // destroyed.
                if (self->useFXChange) SpawnChangeFx(self->transform().position());
                if (self->destroyItemWhenRightPos) engine::Destroy(&self->gameObject());
            });
    }

    // The name is what OnDisable uses to cancel this call.
    Invoke(
        "PlaySoundEnd", [this] { PlaySoundEnd(); }, delaySoundEnd);
    // Runs after item and slot have their final state, which the check may look at.
    controller.CheckWin();

    // The win check may have fired events that removed the target.
    if (!targetRef) return;
    if (useSortOrderWhenRightPos) {
        if (auto* so = targetRef->GetComponent<SortOrderObject>()) {
            // The mesh comes first here, while a press raises the sprite first; the choice matters
            // only for objects that have both.
            if (engine::Renderer* r = MeshElseSprite(spriteRenderer.get(), meshRenderer.get()))
                r->sortingOrder = so->OrderSorting;
            // The target's rotation wins over the straightening tween still under way.
            straighten.Kill();
            t.SetEulerAngles(so->rotation);
        }
    }
    // Destroying the slot takes precedence over activating it when both flags are set.
    if (destroySlotWhenRightPos)
        engine::Destroy(&targetRef->gameObject());
    else if (activeTargetWhenRightPos)
        targetRef->gameObject().SetActive(true);
}

// Handles a release that found no slot. The item either travels back to its resting place or stays
// where it is with a lean; actionMouseUpWrongpos fires on arrival in the first case and at once in
// the second.
void DragDrop::WrongDrop() {
    engine::Transform& t = transform();
    engine::DOScale(t, scaleToOrigin ? originScale : scaleEnd, timeMove).SetEase(Ease::Linear);
    if (moveBackWhenWrongPos) {
        if (allowRotate)
            engine::DORotate(t, kUpright, timeMove).SetEase(Ease::Linear).SetUpdate(true);
        Vec3 back = targetMoveBack ? targetMoveBack->position() : originPos;
        engine::DOMove(t, back, timeMove)
            .SetEase(Ease::Linear)
            .SetUpdate(true)
            .OnComplete([self = engine::Ref<DragDrop>(this)] {
                if (!self) return;
                // Restored only on arrival, so the item keeps its raised order while it travels
                // back over the others.
                self->RestoreOrders();
                self->actionMouseUpWrongpos.Invoke();
            });
    } else {
        if (allowRotate)
            engine::DORotate(t, kTilted, timeMove).SetEase(Ease::Linear).SetUpdate(true);
        actionMouseUpWrongpos.Invoke();
    }
    Vec3 p = t.localPosition();
    t.SetLocalPosition({p.x, p.y, -1});
}

void DragDrop::RestoreOrders() {
    if (spriteRenderer) spriteRenderer->sortingOrder = originOrderLayer;
    if (meshRenderer) {
        // The mesh hidden here is shown again by the next accepted press when
        // useBoxColliderAtFirst is set on a skeletal item.
        if (disableMeshRendererWhenWrongPos) meshRenderer->SetEnabled(false);
        meshRenderer->sortingOrder = originOrderLayer;
    }
}

// Swaps in an empty event, so later right drops no longer reach the old listeners.
void DragDrop::CleadActionComplete() {
    actionCompleted = engine::SceneEvent();
}

// Goes to originPos even when targetMoveBack is set, and does not fire actionMouseUpWrongpos on
// arrival.
void DragDrop::MoveToOrinPos() {
    engine::DOMove(transform(), originPos, timeMove)
        .SetEase(Ease::Linear)
        .SetUpdate(true)
        .OnComplete([self = engine::Ref<DragDrop>(this)] {
            if (self) self->RestoreOrders();
        });
}

void DragDrop::RotateOriginPos() {
    transform().SetLocalEulerAngles(kUpright);
}

void DragDrop::RotateFlowRightPos(int index) {
    RotateLikeTarget(*this, ListTargetPos, index);
}

// Only moves the item onto its first slot and adopts that slot's sorting order. IsCompleted, the
// slot's state and the controller are not touched, so it does not count as a drop.
void DragDrop::FitObjecToRigthPosition() {
    DragDropRightPos* first = ListTargetPos.empty() ? nullptr : ListTargetPos.front().get();
    if (!first) {
        engine::log::Error(gameObject().Path() +
                           ": FitObjecToRigthPosition needs a first target in ListTargetPos");
        return;
    }
    transform().SetPosition(first->transform().position());
    if (!useSortOrderWhenRightPos) return;
    auto* so = first->GetComponent<SortOrderObject>();
    engine::Renderer* r = MeshElseSprite(spriteRenderer.get(), meshRenderer.get());
    if (so && r) r->sortingOrder = so->OrderSorting;
}

// Moves the resting place to the current position, which changes both where later returns end and
// where the drag distance is measured from.
void DragDrop::SetOriginCustomPos() {
    originPos = transform().position();
}

void DragDrop::SetDepth(float _depth) {
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, _depth});
}

// Copies the target's world position but its local scale, so the sizes match only under parents of
// equal scale.
void DragDrop::TargetTransform(engine::Transform* target) {
    if (!target) return;
    transform().SetPosition(target->position());
    transform().SetLocalScale(target->localScale());
}

void DragDrop::SetParent(engine::Transform* _parent) {
    transform().SetParent(_parent, true);
}

void DragDrop::ChangeSprite(std::shared_ptr<engine::Sprite> _sprite) {
    if (spriteRenderer) spriteRenderer->sprite = std::move(_sprite);
}

void DragDrop::SetPareOrder(engine::SpriteRenderer* renderer) {
    // Taken from the order at this moment; a later press raises the item alone, so the pair has to
    // be set again.
    if (renderer && spriteRenderer) renderer->sortingOrder = spriteRenderer->sortingOrder + 1;
}

void DragDrop::SetMeshOrder(int order) {
    if (meshRenderer) meshRenderer->sortingOrder = order;
}

// A name the skeleton lacks is ignored here and the current animation goes on. PlayAnimationLoop
// does not make that check.
void DragDrop::PlayAnimation(const std::string& animName) {
    if (!IsAnimationAvailable(animName)) return;
    skeletonAnimation->animationState()->SetAnimation(0, animName, false);
}

void DragDrop::PlayAnimationLoop(const std::string& animName) {
    if (skeletonAnimation && skeletonAnimation->animationState())
        skeletonAnimation->animationState()->SetAnimation(0, animName, true);
}

bool DragDrop::IsAnimationAvailable(const std::string& animationName) const {
    engine::SkeletonAnimation* s = skeletonAnimation.get();
    return s && s->animationState() && s->skeleton() &&
           s->skeleton()->data().FindAnimation(animationName);
}

// The wait is a coroutine of this object, so disabling the object cancels the animation and the
// return that follows it.
void DragDrop::PlayAnimationEnd(const std::string& animName) {
    if (skeletonAnimation && skeletonAnimation->animationState())
        StartCoroutine(EndAnimation(animName));
}

// Waits, plays the animation once, then sends the item upright to originPos. The name is a copy
// because the routine outlives the call.
engine::Routine DragDrop::EndAnimation(std::string animName) {
    co_await engine::WaitForSeconds(kEndAnimationWait);
    if (!skeletonAnimation || !skeletonAnimation->animationState()) co_return;
    // If the animation is refused, there is nothing to wait for and the return starts at once.
    if (auto entry = skeletonAnimation->animationState()->SetAnimation(0, animName, false))
        co_await engine::WaitFor(entry->completion());
    engine::Transform& t = transform();
    engine::DORotate(t, kUpright, timeMove).SetEase(Ease::Linear);
    engine::DOMove(t, originPos, timeMove)
        .SetEase(Ease::Linear)
        .OnComplete([self = engine::Ref<DragDrop>(this)] {
            if (self) self->RestoreOrders();
        });
    // Starts together with the return, not after it. A skeleton without "idle" keeps its last
    // animation.
    PlayAnimation("idle");
}

void DragDrop::PlaySoundEnd() {
    // The sound setting is read when the delay is over, so switching sound off in the meantime
    // silences it.
    if (SoundIsOn()) actionSoundEnd.Invoke();
}

void DragDrop::ClearBubble() {
    // The character is reached through the slot the item lies in. Lifting the item clears that
    // link, and the call then does nothing.
    DragDropRightPos* target = dragDropRightPos.get();
    auto* kid = target ? target->GetComponent<KidAnimations>() : nullptr;
    if (!kid || !kid->uiLocalizationComponent) return;
    if (engine::Transform* bubble = kid->uiLocalizationComponent->transform().parent())
        bubble->gameObject().SetActive(false);
}

void DragDrop::GetBoxColliderSize() {
    // Only records the size; Start copies it to boxColliderSize, and a release applies it.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) originBoxColliderSize = box->size;
}

void DragDrop::GetMeshRender() {
    // Replaces the reference even if one was assigned, and clears it if the object has no mesh
    // renderer.
    meshRenderer = GetComponent<engine::MeshRenderer>();
}

}  // namespace game

namespace game {

// Makes the members available by name. The operations are registered directly, except
// ChangeSprite, which needs a conversion.
VORN_REFLECT(DragDrop) {
    r.Field("allowInstance", &DragDrop::allowInstance);
    r.Field("allowDeltaPos", &DragDrop::allowDeltaPos);
    r.Field("dragDropController", &DragDrop::dragDropController);
    r.Field("dragDropObjectType", &DragDrop::dragDropObjectType);
    r.Field("ListTargetPos", &DragDrop::ListTargetPos);
    r.Field("touchPos", &DragDrop::touchPos);
    r.Field("parent", &DragDrop::parent);
    r.Field("targetMoveBack", &DragDrop::targetMoveBack);
    r.Field("scaleBonus", &DragDrop::scaleBonus);
    r.Field("distanceToRightPos", &DragDrop::distanceToRightPos);
    r.Field("delaySoundEnd", &DragDrop::delaySoundEnd);
    r.Field("allowDragWhenRightPos", &DragDrop::allowDragWhenRightPos);
    r.Field("useAnimWhenDone", &DragDrop::useAnimWhenDone);
    r.Field("moveBackWhenWrongPos", &DragDrop::moveBackWhenWrongPos);
    r.Field("destroySlotWhenRightPos", &DragDrop::destroySlotWhenRightPos);
    r.Field("destroyItemWhenRightPos", &DragDrop::destroyItemWhenRightPos);
    r.Field("activeTargetWhenRightPos", &DragDrop::activeTargetWhenRightPos);
    r.Field("allowRightPos", &DragDrop::allowRightPos);
    r.Field("useRotateAtFirst", &DragDrop::useRotateAtFirst);
    r.Field("isReadyForStart", &DragDrop::isReadyForStart);
    r.Field("isBlockTouch", &DragDrop::isBlockTouch);
    r.Field("useSortOrderWhenRightPos", &DragDrop::useSortOrderWhenRightPos);
    r.Field("scaleEnd", &DragDrop::scaleEnd);
    r.Field("scaleEndOverride", &DragDrop::scaleEndOverride);
    r.Field("timeScaleEnd", &DragDrop::timeScaleEnd);
    r.Field("scaleEndToOrigin", &DragDrop::scaleEndToOrigin);
    r.Field("scaleToOrigin", &DragDrop::scaleToOrigin);
    r.Field("allowRotate", &DragDrop::allowRotate);
    r.Field("disableMeshRendererWhenWrongPos", &DragDrop::disableMeshRendererWhenWrongPos);
    r.Field("useBoxColliderAtFirst", &DragDrop::useBoxColliderAtFirst);
    r.Field("useScaleAtFirst", &DragDrop::useScaleAtFirst);
    r.Field("rotateFollowSlotWhenRightPos", &DragDrop::rotateFollowSlotWhenRightPos);
    r.Field("scaleFollowSlotWhenRightPos", &DragDrop::scaleFollowSlotWhenRightPos);
    r.Field("rotateAndPositionToLocalTarget", &DragDrop::rotateAndPositionToLocalTarget);
    r.Field("originBoxColliderSize", &DragDrop::originBoxColliderSize);
    r.Field("objectNextUnbox", &DragDrop::objectNextUnbox);
    r.Field("timeMove", &DragDrop::timeMove);
    r.Field("useFXChange", &DragDrop::useFXChange);
    r.Field("distanceCheckDraging", &DragDrop::distanceCheckDraging);
    r.Field("actionCompleted", &DragDrop::actionCompleted);
    r.Field("actionMouseDownCallBack", &DragDrop::actionMouseDownCallBack);
    r.Field("actionMouseDragCheckCallBack", &DragDrop::actionMouseDragCheckCallBack);
    r.Field("actionMouseUpWrongpos", &DragDrop::actionMouseUpWrongpos);
    r.Field("actionSoundEnd", &DragDrop::actionSoundEnd);
    r.Field("actionPickupWrong", &DragDrop::actionPickupWrong);
    r.Field("actionSoundNoticeBlock", &DragDrop::actionSoundNoticeBlock);
    r.Field("IsCompleted", &DragDrop::IsCompleted);
    r.Field("spriteRenderer", &DragDrop::spriteRenderer);
    r.Field("meshRenderer", &DragDrop::meshRenderer);
    r.Field("skeletonAnimation", &DragDrop::skeletonAnimation);

    r.Op("AllowRightPos", &DragDrop::AllowRightPos);
    r.Op("SetReadyForStart", &DragDrop::SetReadyForStart);
    r.Op("SetBlockTouch", &DragDrop::SetBlockTouch);
    r.Op("RemoveBlockTouch", &DragDrop::RemoveBlockTouch);
    r.Op("CleadActionComplete", &DragDrop::CleadActionComplete);
    r.Op("MoveToOrinPos", &DragDrop::MoveToOrinPos);
    r.Op("RotateOriginPos", &DragDrop::RotateOriginPos);
    r.Op("RotateFlowRightPos", &DragDrop::RotateFlowRightPos);
    r.Op("FitObjecToRigthPosition", &DragDrop::FitObjecToRigthPosition);
    r.Op("SetOriginCustomPos", &DragDrop::SetOriginCustomPos);
    r.Op("SetDepth", &DragDrop::SetDepth);
    r.Op("TargetTransform", &DragDrop::TargetTransform);
    r.Op("SetParent", &DragDrop::SetParent);
    // Takes a text key and loads the sprite here, since the method itself expects a loaded one.
    r.Op("ChangeSprite", [](DragDrop& self, const std::string& key) {
        self.ChangeSprite(engine::SpriteCache::Load(key));
    });
    r.Op("SetPareOrder", &DragDrop::SetPareOrder);
    r.Op("SetMeshOrder", &DragDrop::SetMeshOrder);
    r.Op("PlayAnimation", &DragDrop::PlayAnimation);
    r.Op("PlayAnimationLoop", &DragDrop::PlayAnimationLoop);
    r.Op("IsAnimationAvailable", &DragDrop::IsAnimationAvailable);
    r.Op("PlayAnimationEnd", &DragDrop::PlayAnimationEnd);
    r.Op("PlaySoundEnd", &DragDrop::PlaySoundEnd);
    r.Op("ClearBubble", &DragDrop::ClearBubble);
    r.Op("GetBoxColliderSize", &DragDrop::GetBoxColliderSize);
    r.Op("GetMeshRender", &DragDrop::GetMeshRender);
}

}  // namespace game
