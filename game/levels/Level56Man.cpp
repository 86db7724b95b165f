/*
 * Plays the man's animations and his walk-away. A reaction runs once, then returns him to idle and
 * fires actionMoveToStartPosDone; the walk-away turns input off, tweens him to targetMovePos and
 * schedules the loss after he arrives. Awake has to run first, because the play methods use the
 * skeleton it caches.
 */
#include "game/levels/Level56Man.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/ScriptSupport.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

void Level56Man::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    originPos = transform().position();
}

// CancelInvoke also drops a loss still waiting out delayLose, so disabling him in that time means
// actionLose does not fire.
void Level56Man::OnDisable() {
    engine::Tweens::Kill(transform());
    CancelInvoke();
    StopAllCoroutines();
}

void Level56Man::React(const std::string& animName) {
    engine::Ref<Level56Man> self(this);
    PlayThen(*this, skeletonAnimation.get(), animName, false, [self] {
        if (!self) return;
        // Goes through the checked PlayAnim, so a walk-away begun during the reaction keeps its
        // own animation. The event below fires either way.
        self->PlayAnim(self->Idle);
        self->actionMoveToStartPosDone.Invoke();
    });
}

// With the default values actionLose fires 0.2 + 0.3 + 1 = 1.5 s after this call. Without
// targetMovePos he stays in place but the same steps and timing apply.
void Level56Man::MoveToLosePos() {
    isCompleted = true;
    SetLevelControl(false);
    engine::Tweens::Kill(transform());
    const engine::Vec3 to = targetMovePos ? targetMovePos->position() : transform().position();
    engine::Ref<Level56Man> self(this);
    engine::DOMove(transform(), to, moveTime)
        .SetDelay(0.2f)
        .SetEase(engine::Ease::Linear)
        .OnStart([self] {
            // The unchecked call is needed here and on arrival: isCompleted is already true, so
            // PlayAnim would ignore both Walk and Idle.
            if (self) self->PlayAnimNoCheck(self->Walk);
        })
        .OnComplete([self] {
            Level56Man* man = self.get();
            if (!man) return;
            man->PlayAnimNoCheck(man->Idle);
            man->Invoke(
                "ActionLose", [man] { man->ActionLose(); }, man->delayLose);
        });
}

void Level56Man::PlayAnim(const std::string& animName) {
    if (!isCompleted) PlayAnimNoCheck(animName);
}

void Level56Man::PlayAnimNoCheck(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void Level56Man::PlayStateSpin(const std::string& animName) {
    if (isCompleted) return;
    engine::Ref<Level56Man> self(this);
    PlayThen(*this, skeletonAnimation.get(), animName, false, [self] {
        if (self) self->actionCompleted.Invoke();
    });
}

// Any loopTime other than 0 loops without counting. An empty name returns at once and _action is
// not called.
void Level56Man::PlayStateSpin(const std::string& animName, int loopTime,
                               std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

void Level56Man::SetOrder(int order) {
    SetMeshOrder(*this, order);
}

VORN_REFLECT(Level56Man) {
    using C = Level56Man;
    r.Field("Idle", &C::Idle);
    r.Field("Walk", &C::Walk);
    r.Field("Bell", &C::Bell);
    r.Field("Rod", &C::Rod);
    r.Field("Cat", &C::Cat);
    r.Field("Stomachache", &C::Stomachache);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("targetMovePos", &C::targetMovePos);
    r.Field("moveTime", &C::moveTime);
    r.Field("delayLose", &C::delayLose);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Field("actionLose", &C::actionLose);
    r.Field("actionMoveToStartPosDone", &C::actionMoveToStartPosDone);
    r.Op("PlayStomachache", &C::PlayStomachache);
    r.Op("PlayMoveBell", &C::PlayMoveBell);
    r.Op("PlayMoveRod", &C::PlayMoveRod);
    r.Op("PlayMoveCat", &C::PlayMoveCat);
    r.Op("MoveToLosePos", &C::MoveToLosePos);
    r.Op("ActionLose", &C::ActionLose);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayAnimNoCheck", &C::PlayAnimNoCheck);
    // The cast selects the overload that fires actionCompleted; the three-argument one stays out
    // of the table.
    r.Op("PlayStateSpin", static_cast<void (C::*)(const std::string&)>(&C::PlayStateSpin));
    r.Op("StopAnim", &C::StopAnim);
    r.Op("SetCompleted", &C::SetCompleted);
    r.Op("SetOrder", &C::SetOrder);
}

}  // namespace game
