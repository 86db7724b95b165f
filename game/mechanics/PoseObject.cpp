/*
 * Lets the player drag an object and cycle its sprite, and accepts it at a free target that shows
 * the same sprite. A press records the time, the grab offset and isTouching; drags apply the
 * offset; the release first treats a short press as a pose change and then tests the targets in
 * list order. The first match sets IsCompleted, which closes the gate for all later pointer
 * events. Sprite and collider outline share currentPoseIndex, so both lists must follow the same
 * order.
 */
#include "game/mechanics/PoseObject.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteField.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/LevelControl.h"
#include "game/mechanics/SortOrderObject.h"

namespace game {

using engine::Ease;
using engine::Tweens;
using engine::Vec3;

namespace {
// Sorting order used while the object is held, meant to exceed the orders of the objects it is
// dragged across.
constexpr int kHeldOrder = 100;
}

void PoseObject::Start() {
    camera_ = engine::Camera::main();
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
    // Remembered so that a successful placement can undo the held order.
    if (spriteRenderer) oringinSortingOrder = spriteRenderer->sortingOrder;
    originPos = transform().position();
}

bool PoseObject::Gated() const {
    // Evaluated anew on each pointer event, so a gate that closes during a drag takes effect at
    // once.
    return !ControllingLevel() || isBlockTouch || IsCompleted;
}

void PoseObject::OnPointerDown(const engine::PointerEventData& e) {
    if (Gated()) return;
    touchStartTime = engine::Time::time();
    // A return flight from an earlier release may still be running and would pull against the
    // drag.
    Tweens::Kill(gameObject());
    PlayMechanicSound(MechanicSound::ChangePose);
    isTouching = true;
    engine::Camera* camera = camera_ ? camera_.get() : engine::Camera::main();
    Vec3 m =
        camera ? camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vec3{e.position};
    // Keeps the grabbed point under the pointer instead of snapping the centre to it. Pressing at
    // x 5 on an object at x 4 stores 1, so a drag to x 7 puts the object at 6.
    deltaPos = Vec3{m.x, m.y, 0} - transform().position();
    if (spriteRenderer) spriteRenderer->sortingOrder = kHeldOrder;
    actionMouseDownCallBack.Invoke();
}

void PoseObject::OnPointerDrag(const engine::PointerEventData& e) {
    if (Gated() || !isTouching) return;
    engine::Camera* camera = camera_ ? camera_.get() : engine::Camera::main();
    Vec3 m =
        camera ? camera->ScreenToWorldPoint({e.position.x, e.position.y, 0}) : Vec3{e.position};
    transform().SetPosition({m.x - deltaPos.x, m.y - deltaPos.y, 0});
}

void PoseObject::OnPointerUp(const engine::PointerEventData&) {
    // A release only drops what an accepted press picked up.
    if (Gated() || !isTouching) return;
    // With a threshold of 0.2, a press of 0.1 seconds changes the pose and one of 0.2 or more does
    // not. Either way the placement test below still follows.
    if (engine::Time::time() - touchStartTime < _holdThreshold) ChangePose();
    isTouching = false;
    engine::Transform& t = transform();
    Tweens::Kill(gameObject());

    // Read after the possible pose change, so a tap beside a target can complete the object with
    // its new sprite.
    const engine::Sprite* shown = spriteRenderer ? spriteRenderer->sprite.get() : nullptr;
    const Vec3 p = t.position();
    for (auto& entry : ListTargetPos) {
        DragDropRightPos* target = entry.get();
        if (!target || !target->isEmptyPos) continue;
        const Vec3 q = target->transform().position();
        // Measured in x and y only, so differing depths do not matter; a distance exactly equal to
        // the limit is accepted.
        if ((p.xy() - q.xy()).Length() > distanceToRightPos) continue;
        auto* look = target->GetComponent<engine::SpriteRenderer>();
        // The target's own renderer defines the wanted pose: both must refer to the same sprite
        // object.
        if (!look || look->sprite.get() != shown) continue;
        // Set, together with the target's occupied state, before the event fires, so listeners
        // already see the finished placement.
        IsCompleted = true;
        target->SetEmptyPosState(false);
        actionCompleted.Invoke();
        if (spriteRenderer) spriteRenderer->sortingOrder = oringinSortingOrder;
        engine::DOMove(t, {q.x, q.y, depth}, timeMove).SetEase(Ease::Linear);
        return;
    }
    if (moveBackWhenWrongPos) engine::DOMove(t, originPos, timeMove).SetEase(Ease::Linear);
    actionMouseUpWrongpos.Invoke();
    Vec3 local = t.localPosition();
    t.SetLocalPosition({local.x, local.y, -1});
}

void PoseObject::ChangePose() {
    if (ListPoseSprite.empty()) return;
    // Wraps round: with three sprites the index runs 0, 1, 2, 0.
    currentPoseIndex = (currentPoseIndex + 1) % static_cast<int>(ListPoseSprite.size());
    // The remainder keeps its sign in C++, so a stored index of -5 with three sprites gives -4 % 3
    // = -1, which is raised to 0.
    if (currentPoseIndex < 0) currentPoseIndex = 0;
    if (spriteRenderer) spriteRenderer->sprite = ListPoseSprite[currentPoseIndex];
    auto* collider = GetComponent<engine::PolygonCollider2D>();
    // A pose without a captured outline changes the sprite and leaves the collider's present
    // shape.
    if (!collider || currentPoseIndex >= static_cast<int>(polygonColliderSetUp.size())) return;
    const PolygonColliderSetUp& shape = polygonColliderSetUp[currentPoseIndex];
    // Bounded by the stored list to keep the loop below inside it: a pathCount of 3 with two
    // stored paths uses 2.
    const int paths = std::min<int>(shape.pathCount, static_cast<int>(shape.ListPath.size()));
    if (paths != shape.pathCount)
        engine::log::Error(gameObject().Path() + ": pose " + std::to_string(currentPoseIndex) +
                           " has pathCount " + std::to_string(shape.pathCount) + " but " +
                           std::to_string(shape.ListPath.size()) + " paths; only those are used");
    collider->SetPathCount(paths);
    for (int i = 0; i < paths; ++i) collider->SetPath(i, shape.ListPath[i]._Path);
}

void PoseObject::SetOriginCustomPos() {
    // Replaces the position taken in Start as the place a wrong drop returns to.
    originPos = transform().position();
}

void PoseObject::SetDepth(float _depth) {
    Vec3 p = transform().localPosition();
    transform().SetLocalPosition({p.x, p.y, _depth});
}

void PoseObject::TargetTransform(engine::Transform* target) {
    if (!target) return;
    // A move still in progress would carry the object away from the new position.
    Tweens::Kill(gameObject());
    transform().SetPosition(target->position());
}

void PoseObject::SetParent(engine::Transform* _parent) {
    transform().SetParent(_parent, true);
}

void PoseObject::RotateOriginPos() {
    transform().SetLocalEulerAngles({0, 0, 0});
}

void PoseObject::RotateFlowRightPos(int index) {
    RotateLikeTarget(*this, ListTargetPos, index);
}

void PoseObject::GetPath() {
    auto* collider = GetComponent<engine::PolygonCollider2D>();
    if (!collider) return;
    PolygonColliderSetUp shape;
    shape.pathCount = collider->pathCount();
    for (int i = 0; i < shape.pathCount; ++i) shape.ListPath.push_back({collider->GetPath(i)});
    // Appends without looking at currentPoseIndex, so captures must be made in sprite order: the
    // third call supplies the outline for index 2, and capturing a pose twice shifts those that
    // follow.
    polygonColliderSetUp.push_back(std::move(shape));
}

VORN_REFLECT(PoseObject) {
    r.Field("ListTargetPos", &PoseObject::ListTargetPos);
    r.Field("ListPoseSprite", &PoseObject::ListPoseSprite);
    r.Field("polygonColliderSetUp", &PoseObject::polygonColliderSetUp);
    r.Field("currentPoseIndex", &PoseObject::currentPoseIndex);
    r.Field("distanceToRightPos", &PoseObject::distanceToRightPos);
    r.Field("moveBackWhenWrongPos", &PoseObject::moveBackWhenWrongPos);
    r.Field("timeMove", &PoseObject::timeMove);
    r.Field("_holdThreshold", &PoseObject::_holdThreshold);
    r.Field("isBlockTouch", &PoseObject::isBlockTouch);
    r.Field("actionCompleted", &PoseObject::actionCompleted);
    r.Field("actionMouseDownCallBack", &PoseObject::actionMouseDownCallBack);
    r.Field("actionMouseUpWrongpos", &PoseObject::actionMouseUpWrongpos);
    r.Field("IsCompleted", &PoseObject::IsCompleted);
    r.Field("spriteRenderer", &PoseObject::spriteRenderer);
    r.Op("ChangePose", &PoseObject::ChangePose);
    r.Op("SetBlockTouch", &PoseObject::SetBlockTouch);
    r.Op("RemoveBlockTouch", &PoseObject::RemoveBlockTouch);
    r.Op("SetOriginCustomPos", &PoseObject::SetOriginCustomPos);
    r.Op("SetDepth", &PoseObject::SetDepth);
    r.Op("TargetTransform", &PoseObject::TargetTransform);
    r.Op("SetParent", &PoseObject::SetParent);
    r.Op("RotateOriginPos", &PoseObject::RotateOriginPos);
    r.Op("RotateFlowRightPos", &PoseObject::RotateFlowRightPos);
    r.Op("GetPath", &PoseObject::GetPath);
}

}  // namespace game
