/*
 * Moves one girl of the line with linear tweens and keeps her skeleton animation in step: walk
 * when the tween starts, idle when it ends. Both walks report to the shared Level56Controller: on
 * reaching the front she has it release and idle the line, on leaving she has it send the next
 * girl as soon as her own walk begins. The walk-away sets isCompleted, which mutes PlayAnim and
 * the one-argument PlayStateSpin but none of the other play methods.
 */
#include "game/levels/Level56Girl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/Level56Controller.h"
#include "game/levels/ScriptSupport.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

namespace {
constexpr float kStartDelay = 0.2f;  // before a girl starts walking
}

void Level56Girl::Play(const std::string& animName, bool loop) {
    PlayTrack(GetComponent<engine::SkeletonAnimation>(), animName, loop);
}

void Level56Girl::SetColliderEnabled(bool enabled) {
    if (auto* collider = GetComponent<engine::Collider2D>()) collider->SetEnabled(enabled);
}

void Level56Girl::OnDisable() {
    DragDrop::OnDisable();
    engine::Tweens::Kill(transform());
    CancelInvoke();
    StopAllCoroutines();
}

// Any earlier tween is killed first, so two never pull her position at once. Without
// targetStartPos she tweens to where she stands, so the arrival steps still run. With the default
// moveTime she arrives 0.2 + 0.3 = 0.5 s after the call.
void Level56Girl::MoveToStartPos() {
    engine::Tweens::Kill(transform());
    const engine::Vec3 to = targetStartPos ? targetStartPos->position() : transform().position();
    engine::Ref<Level56Girl> self(this);
    engine::DOMove(transform(), to, moveTime)
        .SetDelay(kStartDelay)
        .SetEase(engine::Ease::Linear)
        .OnStart([self] {
            if (self) self->Play(self->Anim06, true);
        })
        .OnComplete([self] {
            Level56Girl* girl = self.get();
            if (!girl) return;
            // Runs on arrival, when her position is final. The collider comes on last, after the
            // line has been released and idled.
            girl->SetOriginCustomPos();
            girl->Play(girl->Anim05, true);
            if (Level56Controller* line = Level56Controller::instance.get()) {
                line->SetNoParent();
                line->PlayIdle();
            }
            girl->SetColliderEnabled(true);
        });
}

// isCompleted is set before anything else, so a later PlayAnim cannot replace her walk. Input goes
// off here and nothing in this walk turns it on again.
void Level56Girl::MoveToLosePos() {
    isCompleted = true;
    SetLevelControl(false);
    SetColliderEnabled(false);
    engine::Tweens::Kill(transform());
    const engine::Vec3 to = targetMovePos ? targetMovePos->position() : transform().position();
    engine::Ref<Level56Girl> self(this);
    engine::DOMove(transform(), to, moveTime)
        .SetDelay(kStartDelay)
        .SetEase(engine::Ease::Linear)
        .OnStart([self] {
            if (!self) return;
            self->Play(self->Anim06, true);
            // The next girl is sent when this one's delay ends, not when she arrives, so the two
            // walks overlap.
            if (Level56Controller* line = Level56Controller::instance.get()) line->MoveToStartPos();
        })
        .OnComplete([self] {
            if (!self) return;
            self->Play(self->Anim05, true);
            if (Level56Controller* line = Level56Controller::instance.get()) line->PlayIdle();
        });
}

void Level56Girl::PlayMoveDone(const std::string& anim, std::function<void()> actionCompleted) {
    SetLevelControl(false);
    PlayThen(*this, GetComponent<engine::SkeletonAnimation>(), anim, false,
             [done = std::move(actionCompleted)] {
                 // Control returns before the callback, so a callback that turns it off again has
                 // the last word: one that calls MoveToLosePos leaves input off.
                 SetLevelControl(true);
                 if (done) done();
             });
}

void Level56Girl::PlayWalk() {
    Play(Anim06, true);
}

void Level56Girl::PlayIdle() {
    Play(Anim05, true);
}

void Level56Girl::PlayAnim(const std::string& animName) {
    if (!isCompleted) Play(animName, true);
}

void Level56Girl::PlayAnimNoCheck(const std::string& animName) {
    Play(animName, true);
}

void Level56Girl::PlayStateSpin(const std::string& animName) {
    if (isCompleted) return;
    engine::Ref<Level56Girl> self(this);
    // isCompleted is tested only at the start; if it is set while the animation plays,
    // actionCompleted still fires.
    PlayThen(*this, GetComponent<engine::SkeletonAnimation>(), animName, false, [self] {
        if (self) self->actionCompleted.Invoke();
    });
}

// loopTime is a flag, not a count: 0 plays once, 1 or 3 both loop. This overload ignores
// isCompleted, and an empty name returns without calling _action.
void Level56Girl::PlayStateSpin(const std::string& animName, int loopTime,
                                std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, GetComponent<engine::SkeletonAnimation>(), animName, loopTime != 0,
             std::move(_action));
}

void Level56Girl::SetOrder(int order) {
    game::SetMeshOrder(*this, order);
}

VORN_REFLECT(Level56Girl) {
    using C = Level56Girl;
    r.Base<DragDrop>();
    r.Field("Anim00", &C::Anim00);
    r.Field("Anim01", &C::Anim01);
    r.Field("Anim02", &C::Anim02);
    r.Field("Anim03", &C::Anim03);
    r.Field("Anim04", &C::Anim04);
    r.Field("Anim05", &C::Anim05);
    r.Field("Anim06", &C::Anim06);
    r.Field("targetMovePos", &C::targetMovePos);
    r.Field("targetStartPos", &C::targetStartPos);
    r.Field("moveTime", &C::moveTime);
    r.Field("isCompleted", &C::isCompleted);
    r.Op("MoveToStartPos", &C::MoveToStartPos);
    r.Op("MoveToLosePos", &C::MoveToLosePos);
    r.Op("PlayWalk", &C::PlayWalk);
    r.Op("PlayIdle", &C::PlayIdle);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayAnimNoCheck", &C::PlayAnimNoCheck);
    // The cast picks the one-argument overload, as the bare name would be ambiguous; the one with
    // a callback is not registered.
    r.Op("PlayStateSpin", static_cast<void (C::*)(const std::string&)>(&C::PlayStateSpin));
    r.Op("StopAnim", &C::StopAnim);
    r.Op("SetCompleted", &C::SetCompleted);
    r.Op("SetOrder", &C::SetOrder);
}

}  // namespace game
