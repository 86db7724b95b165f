/*
 * Drives one character through short commands that all act on the skeleton fetched in Awake.
 * Immediate plays go through PlayTrack, waits are coroutines of this object, and the walk is a
 * tween. That split decides what StopAnim can cancel. isCompleted is tested only when a command
 * starts, so setting it does not interrupt what already runs.
 */
#include "game/mechanics/CharacterSetup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

void CharacterSetup::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void CharacterSetup::PlayAnim(const std::string& animName) {
    if (!isCompleted) PlayAnimNoCheck(animName);
}

// Works even after isCompleted, unlike PlayAnim, which adds that check and then calls this.
void CharacterSetup::PlayAnimNoCheck(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void CharacterSetup::PlayAnimNoLoop(const std::string& animName) {
    if (!isCompleted) PlayTrack(skeletonAnimation.get(), animName, false);
}

void CharacterSetup::PlayStateSpin(const std::string& animName) {
    if (isCompleted) return;
    // The callback holds a Ref instead of `this`, so it does nothing if the character is gone by
    // then.
    engine::Ref<CharacterSetup> self(this);
    PlayThen(*this, skeletonAnimation.get(), animName, false, [self] {
        if (self) self->actionCompleted.Invoke();
    });
}

// Unlike the one-argument form, this ignores isCompleted and runs the given callback instead of
// firing actionCompleted.
void CharacterSetup::PlayStateSpin(const std::string& animName, int loopTime,
                                   std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

// The name is taken by value, since the caller's string may be gone when the wait ends.
engine::Routine CharacterSetup::DelayThenPlay(std::string animName) {
    // The delay is read once, as the wait begins; a later SetTimeDelay affects only later waits.
    co_await engine::WaitForSeconds(delayAnimTime);
    PlayTrack(skeletonAnimation.get(), animName, true);
    actionDelayAnim.Invoke();
}

engine::Routine CharacterSetup::DelayThenFire() {
    co_await engine::WaitForSeconds(delayAnimTime);
    actionDelayAnim.Invoke();
}

void CharacterSetup::PlayAnimName(const std::string& animName) {
    if (!animName.empty()) StartCoroutine(DelayThenPlay(animName));
}

void CharacterSetup::PlayAnimName1(const std::string& animName) {
    if (animName.empty()) return;
    PlayTrack(skeletonAnimation.get(), animName, true);
    StartCoroutine(DelayThenFire());
}

void CharacterSetup::PlayDelay() {
    StartCoroutine(DelayThenFire());
}

// Also cancels the callbacks of both PlayStateSpin forms, as they wait in routines of this object.
// A walk goes on, because it is a tween.
void CharacterSetup::StopAnim() {
    StopAllCoroutines();
}

void CharacterSetup::UpdateKin(const std::string& _skinName) {
    UpdateSkin(skeletonAnimation.get(), _skinName);
}

void CharacterSetup::SetOrder(int order) {
    SetMeshOrder(*this, order);
}

void CharacterSetup::MoveToTarget() {
    if (isCompleted) return;
    actionStart.Invoke();
    const engine::Vec3 to = WalkEnd(*this, target.get());
    engine::Ref<CharacterSetup> self(this);
    // Being speed based, the third argument is a speed: 10 units at moveSpeed 5 take 2 seconds.
    engine::DOMove(transform(), to, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            // Listeners run before the object is switched off.
            self->actionCompleted.Invoke();
            self->gameObject().SetActive(false);
        });
}

VORN_REFLECT(CharacterSetup) {
    using C = CharacterSetup;
    r.Field("target", &C::target);
    r.Field("moveSpeed", &C::moveSpeed);
    r.Field("delayAnimTime", &C::delayAnimTime);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("actionStart", &C::actionStart);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Field("actionDelayAnim", &C::actionDelayAnim);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayAnimNoCheck", &C::PlayAnimNoCheck);
    r.Op("PlayAnimNoLoop", &C::PlayAnimNoLoop);
    // The cast picks the one-argument overload; the name alone would be ambiguous.
    r.Op("PlayStateSpin", static_cast<void (C::*)(const std::string&)>(&C::PlayStateSpin));
    r.Op("PlayAnimName", &C::PlayAnimName);
    r.Op("PlayAnimName1", &C::PlayAnimName1);
    r.Op("PlayDelay", &C::PlayDelay);
    r.Op("SetTimeDelay", &C::SetTimeDelay);
    r.Op("StopAnim", &C::StopAnim);
    r.Op("SetCompleted", &C::SetCompleted);
    r.Op("UpdateKin", &C::UpdateKin);
    r.Op("SetOrder", &C::SetOrder);
    r.Op("MoveToTarget", &C::MoveToTarget);
}

}  // namespace game
