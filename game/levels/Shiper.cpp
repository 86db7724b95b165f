/*
 * Moves the character to a target over 0.3 s and plays its idle and win loops. The end of the move
 * fires actionMoveDone and leaves the animation alone, so a change of pose has to be asked for
 * separately. The skeleton is cached in Awake, which must come before the play methods.
 */
#include "game/levels/Shiper.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

void Shiper::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void Shiper::MoveToTarget() {
    // With no target there is no move, and actionMoveDone does not fire either.
    if (!targetShiper) return;
    engine::DOMove(transform(), targetShiper->position(), 0.3f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Shiper>(this)] {
            if (self) self->actionMoveDone.Invoke();
        });
}

void Shiper::PlayAnimWin() {
    PlayTrack(skeletonAnimation.get(), AnimWin, true);
}

void Shiper::PlayAnimIdle() {
    PlayTrack(skeletonAnimation.get(), AnimIdle, true);
}

void Shiper::PlayStateSpin(const std::string& animName, int loopTime,
                           std::function<void()> _action) {
    // An empty name skips _action too; otherwise loopTime 0 plays once and any other value loops.
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(Shiper) {
    r.Field("AnimIdle", &Shiper::AnimIdle);
    r.Field("AnimWin", &Shiper::AnimWin);
    r.Field("targetShiper", &Shiper::targetShiper);
    r.Field("actionMoveDone", &Shiper::actionMoveDone);
    r.Field("actionCompleted", &Shiper::actionCompleted);
    r.Op("MoveToTarget", &Shiper::MoveToTarget);
    r.Op("PlayAnimWin", &Shiper::PlayAnimWin);
    r.Op("PlayAnimIdle", &Shiper::PlayAnimIdle);
}

}  // namespace game
