/*
 * Lets the player drag an object with a pointer and fit it into a slot found through trigger
 * overlap rather than by a distance search. A press records the grip offset, drags move the
 * object, and trigger callbacks keep track of the slot under it, which the release then tests. An
 * accepted object glides to the slot and is completed on arrival, after the slot's character or
 * the object's own bubble has reacted; a refused one glides back to its stored origin. The pointer
 * handlers share one gate and the touch flag set by an accepted press, so drags and releases
 * without such a press do nothing.
 */
#include "game/mechanics/DragDropCollision.h"

#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/KidAnimations.h"
#include "game/mechanics/LevelControl.h"
#include "game/mechanics/LevelObjectID.h"
#include "game/mechanics/TagName.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {

constexpr float kGrowTime = 0.3f;
constexpr float kOwnBubbleTime = 1.5f;

// The enum name is turned into a string once, on first use, and the same string then serves each
// trigger callback.
const std::string& SlotTag() {
    static const std::string tag(engine::EnumToString(TagName::Slot));
    return tag;
}

}  // namespace

void DragDropCollision::Start() {
    camera_ = engine::Camera::main();
    engine::Transform& t = transform();
    // The scale must be read before the grow animation below sets it to zero, as it is that
    // animation's end value.
    originScale = t.localScale();
    // Renderers that are already assigned are kept; the lookup only fills empty references. When
    // both exist, the sprite's order is the one remembered.
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::MeshRenderer>();
    if (spriteRenderer)
        originOrderLayer = spriteRenderer->sortingOrder;
    else if (meshRenderer)
        originOrderLayer = meshRenderer->sortingOrder;
    originPos = t.position();
    if (useAnimWhenEnable) {
        t.SetLocalScale({0, 0, 0});
        engine::DOScale(t, originScale, kGrowTime).SetEase(Ease::Linear);
    }
}

// Completion closes the gate as well, so a settled object cannot be picked up again.
bool DragDropCollision::Gated() const {
    return !ControllingLevel() || isBlockTouch || IsCompleted;
}

void DragDropCollision::OnPointerDown(const engine::PointerEventData& e) {
    if (Gated()) return;
    engine::Transform& t = transform();
    // Stops a return glide that is still running, so it cannot fight the drag. The grip offset
    // below is then measured from where the object stopped.
    Tweens::Kill(gameObject());
    PlayMechanicSound(MechanicSound::PickItem);
    // With a focus target set, the other listed slots lose their colliders for the drag, leaving
    // the focus target as the one listed slot the object can enter.
    if (focusTarget && !ListDragDropRightPos.empty()) {
        for (auto& target : ListDragDropRightPos)
            if (target && target != focusTarget && target->_collider2D)
                target->_collider2D->SetEnabled(false);
    }
    isTouching = true;
    // Uses the main camera when the one stored at start is gone; with no camera at all, the raw
    // pointer position serves as the world position.
    engine::Camera* camera = camera_ ? camera_.get() : engine::Camera::main();
    Vec3 m =
        camera ? camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vec3{e.position};
    // Keeps the object from jumping to the finger. An object at (2, 1) pressed at (2.5, 1.2)
    // stores (0.5, 0.2), and a drag to (4, 3) then places it at (3.5, 2.8).
    deltaPos = Vec3{m.x, m.y, 0} - t.position();
    if (spriteRenderer)
        spriteRenderer->sortingOrder = depth;
    else if (meshRenderer)
        originOrderLayer = meshRenderer->sortingOrder;
    actionMouseDownCallBack.Invoke();
    SetDragDropState(false);
}

// Switches the colliders of the active listed slots other than the focus target. Does nothing
// unless slot control is allowed and a focus target is set.
void DragDropCollision::SetDragDropState(bool allow) {
    if (!allowControllDragDrop || !focusTarget) return;
    for (auto& target : ListDragDropRightPos)
        if (target && target != focusTarget && target->gameObject().activeSelf() &&
            target->_collider2D)
            target->_collider2D->SetEnabled(allow);
}

void DragDropCollision::OnPointerDrag(const engine::PointerEventData& e) {
    if (Gated() || !isTouching) return;
    engine::Camera* camera = camera_ ? camera_.get() : engine::Camera::main();
    Vec3 m =
        camera ? camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vec3{e.position};
    transform().SetPosition({m.x - deltaPos.x, m.y - deltaPos.y, 0});
}

void DragDropCollision::OnTriggerEnter2D(engine::Collider2D& other) {
    if (IsCompleted || !other.CompareTag(SlotTag())) return;
    isCollision = true;
    // A tagged object without the slot component leaves this null, and the release then refuses
    // the drop.
    dragDropRightPos = other.GetComponent<DragDropRightPos>();
}

void DragDropCollision::OnTriggerExit2D(engine::Collider2D& other) {
    if (IsCompleted || !other.CompareTag(SlotTag())) return;
    // Slots may overlap: after entering A and then B, B is current, and leaving A must not clear
    // it.
    if (dragDropRightPos.get() != other.GetComponent<DragDropRightPos>()) return;
    isCollision = false;
    dragDropRightPos = nullptr;
}

void DragDropCollision::OnPointerUp(const engine::PointerEventData&) {
    // A release only drops what an accepted press picked up.
    if (Gated() || !isTouching) return;
    isTouching = false;
    engine::Transform& t = transform();
    Tweens::Kill(gameObject());

    DragDropRightPos* target = dragDropRightPos.get();
    // The slot must be free and match the object's type, unless the slot takes All.
    const bool acceptable = target && target->isEmptyPos && allowToRightPos && isCollision &&
                            (dragDropItemType == target->dragDropItemType ||
                             target->dragDropItemType == DragDropItemType::All);
    // Without a focus target, the slot must have no object assigned to it; with one, only that
    // very slot will do.
    const bool accepted =
        acceptable && ((!focusTarget && !target->dragDropCollision) || target == focusTarget.get());
    if (accepted) {
        // The slot is claimed before the glide starts, so another object released meanwhile finds
        // it taken.
        target->isEmptyPos = false;
        target->dragDropItemTargetType = dragDropItemType;
        // The effect appears once per accepted drop: here at the release point when the move takes
        // no time, otherwise in Settle on arrival.
        if (useFXChange && timeMove == 0) SpawnChangeFx(t.position());
        engine::DOMove(t, target->transform().position(), timeMove)
            .SetEase(Ease::Linear)
            .OnComplete([self = engine::Ref<DragDropCollision>(this),
                         targetRef = engine::Ref<DragDropRightPos>(target)] {
                // Either object may be destroyed during the glide, in which case the drop is not
                // settled.
                if (self && targetRef) self->Settle(*targetRef);
            });
    } else {
        // Forgetting the slot means a later release needs a new trigger entry before it can be
        // accepted.
        dragDropRightPos = nullptr;
        if (spriteRenderer)
            spriteRenderer->sortingOrder = originOrderLayer;
        else if (meshRenderer)
            meshRenderer->sortingOrder = originOrderLayer;
        engine::DOMove(t, originPos, timeMove).SetEase(Ease::Linear);
    }
    // Raised after accepted and refused releases alike, so listeners cannot take it as proof of a
    // refusal. For an accepted drop with a timed move it comes before actionCompleted.
    actionMouseUpWrongpos.Invoke();
    Invoke(
        "DelayActiveDragDropRightPos", [this] { DelayActiveDragDropRightPos(); },
        delayActiveDragDropRightPos);
}

// Finishes an accepted drop once the glide ends. An object with its own bubble stays active,
// because its text is still to be shown for a while. The completed flag is set before
// actionCompleted fires, so listeners already see the final state.
void DragDropCollision::Settle(DragDropRightPos& target) {
    const bool ownBubble = static_cast<bool>(uiLocalizationComponent);
    TellCharacter(target);
    target.SetEmptyPosState(false);
    if (allowDeactiveWhenDone && !ownBubble) gameObject().SetActive(false);
    IsCompleted = true;
    if (useFXChange && timeMove != 0) SpawnChangeFx(transform().position());
    actionCompleted.Invoke();
}

// The object's own bubble takes precedence: it shows the word itself, and the slot's character
// merely receives the object ID as an animation name, so 12 becomes "12". Without an own bubble,
// the character handles both the animation and the word.
void DragDropCollision::TellCharacter(DragDropRightPos& target) {
    const bool ownBubble = static_cast<bool>(uiLocalizationComponent);
    auto* kid = target.GetComponent<KidAnimations>();
    if (!ownBubble && !kid) return;
    auto* id = GetComponent<LevelObjectID>();
    if (!id) {
        // Only the reaction is lost here; Settle goes on and completes the drop.
        engine::log::Error(gameObject().Path() + " was accepted by " + target.gameObject().Path() +
                           " without a LevelObjectID; its reaction is skipped");
        return;
    }
    if (ownBubble) {
        GetAnim(id->WordIDs);
        if (kid) kid->nameAnimation = std::to_string(id->objectID);
    } else {
        kid->GetAnim(id->objectID, id->WordIDs, true);
    }
}

// Shows the word in the object's own bubble and schedules hiding it after kOwnBubbleTime. The word
// ID has to be stored before the refresh that displays it.
void DragDropCollision::GetAnim(VornToolKit::WordIDs _wordIDs) {
    VornToolKit::UILocalizationComponent* text = uiLocalizationComponent.get();
    if (!text) return;
    if (engine::GameObject* bubble = BubbleOf(*text)) bubble->SetActive(true);
    text->wordID = _wordIDs;
    text->Refresh();
    Invoke(
        "DeactiveLocalized", [this] { DeactiveLocalized(); }, kOwnBubbleTime);
}

void DragDropCollision::DeactiveLocalized() {
    // Looked up again because the text may have gone since the timer was set.
    if (VornToolKit::UILocalizationComponent* text = uiLocalizationComponent.get())
        if (engine::GameObject* bubble = BubbleOf(*text)) bubble->SetActive(false);
}

// Hides the bubble of the character on the current slot, not the object's own. After a refused
// drop no slot is held, so nothing happens.
void DragDropCollision::ClearBubble() {
    DragDropRightPos* target = dragDropRightPos.get();
    auto* kid = target ? target->GetComponent<KidAnimations>() : nullptr;
    if (!kid || !kid->uiLocalizationComponent) return;
    if (engine::GameObject* bubble = BubbleOf(*kid->uiLocalizationComponent))
        bubble->SetActive(false);
}

// Makes the current position the place to which refused drops return.
void DragDropCollision::SetOriginCustomPos() {
    originPos = transform().position();
}

// Sets local z, unlike the depth field, which is a sorting order. The next drag overwrites it by
// writing world z 0.
void DragDropCollision::SetDepth(float _depth) {
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, _depth});
}

void DragDropCollision::TargetTransform(engine::Transform* target) {
    if (!target) return;
    Tweens::Kill(gameObject());
    transform().SetPosition(target->position());
}

// Copies local scale as well, so the sizes match on screen only if both parents are scaled alike.
// Running tweens are not stopped, unlike in TargetTransform.
void DragDropCollision::TargetTransform1(engine::Transform* target) {
    if (!target) return;
    transform().SetPosition(target->position());
    transform().SetLocalScale(target->localScale());
}

void DragDropCollision::SetParent(engine::Transform* _parent) {
    transform().SetParent(_parent, true);
}

void DragDropCollision::SetMeshOrder(int order) {
    if (meshRenderer) meshRenderer->sortingOrder = order;
}

// Resets to zero local rotation, not to a rotation remembered from the start.
void DragDropCollision::RotateOriginPos() {
    transform().SetLocalEulerAngles({0, 0, 0});
}

// Publishes settings, events and operations under literal names, so renaming a member does not
// change its published name. Drag state such as the grip offset, the origin and the current slot
// is not registered.
VORN_REFLECT(DragDropCollision) {
    r.Field("dragDropItemType", &DragDropCollision::dragDropItemType);
    r.Field("depth", &DragDropCollision::depth);
    r.Field("timeMove", &DragDropCollision::timeMove);
    r.Field("allowToRightPos", &DragDropCollision::allowToRightPos);
    r.Field("allowControllDragDrop", &DragDropCollision::allowControllDragDrop);
    r.Field("allowDeactiveWhenDone", &DragDropCollision::allowDeactiveWhenDone);
    r.Field("useAnimWhenEnable", &DragDropCollision::useAnimWhenEnable);
    r.Field("delayActiveDragDropRightPos", &DragDropCollision::delayActiveDragDropRightPos);
    r.Field("ListDragDropRightPos", &DragDropCollision::ListDragDropRightPos);
    r.Field("focusTarget", &DragDropCollision::focusTarget);
    r.Field("uiLocalizationComponent", &DragDropCollision::uiLocalizationComponent);
    r.Field("useFXChange", &DragDropCollision::useFXChange);
    r.Field("isBlockTouch", &DragDropCollision::isBlockTouch);
    r.Field("actionCompleted", &DragDropCollision::actionCompleted);
    r.Field("actionMouseDownCallBack", &DragDropCollision::actionMouseDownCallBack);
    r.Field("actionMouseUpWrongpos", &DragDropCollision::actionMouseUpWrongpos);
    r.Field("IsCompleted", &DragDropCollision::IsCompleted);
    r.Field("spriteRenderer", &DragDropCollision::spriteRenderer);
    r.Field("meshRenderer", &DragDropCollision::meshRenderer);
    r.Op("AllowToRightPos", &DragDropCollision::AllowToRightPos);
    r.Op("SetBlockTouch", &DragDropCollision::SetBlockTouch);
    r.Op("RemoveBlockTouch", &DragDropCollision::RemoveBlockTouch);
    r.Op("SetOriginCustomPos", &DragDropCollision::SetOriginCustomPos);
    r.Op("SetDepth", &DragDropCollision::SetDepth);
    r.Op("TargetTransform", &DragDropCollision::TargetTransform);
    r.Op("TargetTransform1", &DragDropCollision::TargetTransform1);
    r.Op("SetParent", &DragDropCollision::SetParent);
    r.Op("SetMeshOrder", &DragDropCollision::SetMeshOrder);
    r.Op("RotateOriginPos", &DragDropCollision::RotateOriginPos);
    r.Op("GetAnim", &DragDropCollision::GetAnim);
    r.Op("DeactiveLocalized", &DragDropCollision::DeactiveLocalized);
    r.Op("ClearBubble", &DragDropCollision::ClearBubble);
    r.Op("SetDragDropState", &DragDropCollision::SetDragDropState);
    r.Op("DelayActiveDragDropRightPos", &DragDropCollision::DelayActiveDragDropRightPos);
}

}  // namespace game
