/*
 * Decides how a bride reacts to each test and plays it on her skeleton. Most tests go straight
 * through Pass, which either loops idle01 or starts the walk away; the tape test plays a reaction
 * first and acts when that ends. MoveToTarget is the common way out: it fires actionCompleted on
 * arrival and switches her off. isCompleted is only read here, and it blocks the tests and the
 * walk but not the plain animation calls.
 */
#include "game/levels/Level37Bride.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

void Level37Bride::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

// Also returns false for a failed test, after starting the walk, so true means she took the test
// and passed.
bool Level37Bride::Pass(bool passes) {
    if (isCompleted) return false;
    if (!passes) {
        MoveToTarget();
        return false;
    }
    PlayAnim(idle01);
    return true;
}

void Level37Bride::PlayAnimTofu() {
    // A passing bride fires the event at once; a failing one fires the same event later, when her
    // walk ends.
    if (Pass(useTofu)) actionCompleted.Invoke();
}

void Level37Bride::PlayAnimTape(std::function<void()> _actionCompleted) {
    if (isCompleted) return;
    // The callbacks hold a Ref and test it, because the bride may be gone by the time the
    // animation ends.
    engine::Ref<Level37Bride> self(this);
    // A passing bride plays idle02 once, returns to her idle and then reports. A failing one plays
    // idle01 once and walks off, and `_actionCompleted` is never called.
    if (useTape) {
        PlayStateSpin(idle02, 0, [self, done = std::move(_actionCompleted)] {
            if (self) self->PlayAnim(self->idle01);
            if (done) done();
        });
    } else {
        PlayStateSpin(idle01, 0, [self] {
            if (self) self->MoveToTarget();
        });
    }
}

void Level37Bride::PlayFxFart() {
    // Only a bride who passes the tofu test reacts; the others are left to their walk.
    if (isCompleted || !useTofu) return;
    engine::Ref<Level37Bride> self(this);
    PlayStateSpin(idle03, 0, [self] {
        if (self) self->PlayAnim(self->idle01);
    });
}

void Level37Bride::MoveToTarget() {
    // Tested again here because isCompleted may have been set while a tape reaction was still
    // playing.
    if (isCompleted) return;
    const engine::Vec3 to = WalkEnd(*this, target.get());
    engine::Ref<Level37Bride> self(this);
    // Speed-based, so moveSpeed is units per second and not a duration: at 5, a walk of 10 units
    // takes 2 seconds.
    engine::DOMove(transform(), to, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (!self) return;
            // Fired before she is switched off, so listeners still find her active.
            self->actionCompleted.Invoke();
            self->gameObject().SetActive(false);
        });
}

void Level37Bride::PlayAnim(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void Level37Bride::PlayAnimNoLoop(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, false);
}

void Level37Bride::PlayStateSpin(const std::string& animName, int loopTime,
                                 std::function<void()> _action) {
    // An empty name also drops `_action`: with no idle02 set, a passing tape test would never
    // report.
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(Level37Bride) {
    using C = Level37Bride;
    r.Field("idle01", &C::idle01);
    r.Field("idle02", &C::idle02);
    r.Field("idle03", &C::idle03);
    r.Field("target", &C::target);
    r.Field("moveSpeed", &C::moveSpeed);
    r.Field("useTape", &C::useTape);
    r.Field("useScale", &C::useScale);
    r.Field("useDumbbell", &C::useDumbbell);
    r.Field("useSing", &C::useSing);
    r.Field("useShoe", &C::useShoe);
    r.Field("useTofu", &C::useTofu);
    r.Field("useGirlShoe", &C::useGirlShoe);
    r.Field("useKiss", &C::useKiss);
    r.Field("useLeg", &C::useLeg);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("PlayAnimScale", &C::PlayAnimScale);
    r.Op("PlayAnimDumbbell", &C::PlayAnimDumbbell);
    r.Op("PlayAnimSing", &C::PlayAnimSing);
    r.Op("PlayAnimShoe", &C::PlayAnimShoe);
    r.Op("PlayAnimTofu", &C::PlayAnimTofu);
    r.Op("PlayAnimGirlShoe", &C::PlayAnimGirlShoe);
    r.Op("PlayAnimKiss", &C::PlayAnimKiss);
    r.Op("PlayAnimLeg", &C::PlayAnimLeg);
    r.Op("PlayFxFart", &C::PlayFxFart);
    r.Op("MoveToTarget", &C::MoveToTarget);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayAnimNoLoop", &C::PlayAnimNoLoop);
}

}  // namespace game
