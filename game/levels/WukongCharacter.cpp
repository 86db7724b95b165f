/*
 * Plays a scripted scene on one skeleton: PlayAction raises the mesh order, fires actionStart and
 * starts the routine Act. Act plays Action2 once and Action3 kRepeats times, waiting for each play
 * to complete, and fires an event after each of the two stages. PlayAnim and PlayStateSpin use the
 * same track, so a call during the scene replaces its current animation.
 */
#include "game/levels/WukongCharacter.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/mechanics/CharacterPlay.h"

namespace game {

void WukongCharacter::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void WukongCharacter::PlayAction() {
    SetMeshOrder(*this, kActionOrder);
    actionStart.Invoke();
    StartCoroutine(Act());
}

engine::Routine WukongCharacter::Act() {
    auto entry = PlayTrack(skeletonAnimation.get(), Action2, false);
    // A refused animation ends the routine here: no further event fires and the object stays
    // active.
    if (!entry) co_return;
    co_await engine::WaitFor(entry->completion());
    actionMoveDone.Invoke();
    for (int play = 1; play <= kRepeats; ++play) {
        // Set as the fourth play begins, so isCompleted is already true while that play runs and
        // before actionCompleted fires.
        if (play == kRepeats) isCompleted = true;
        entry = PlayTrack(skeletonAnimation.get(), Action3, false);
        if (!entry) co_return;
        co_await engine::WaitFor(entry->completion());
    }
    actionCompleted.Invoke();
    // Comes last, so listeners of actionCompleted run before the object is switched off.
    gameObject().SetActive(false);
}

void WukongCharacter::PlayAnim(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void WukongCharacter::PlayStateSpin(const std::string& animName, int loopTime,
                                    std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(WukongCharacter) {
    using C = WukongCharacter;
    r.Field("Action2", &C::Action2);
    r.Field("Action3", &C::Action3);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("actionStart", &C::actionStart);
    r.Field("actionMoveDone", &C::actionMoveDone);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("PlayAction", &C::PlayAction);
    r.Op("PlayAnim", &C::PlayAnim);
}

}  // namespace game
