/*
 * Drives a character from receiving an object to reaching its target. GetAnim stores the reaction
 * name, MoveToTarget plays it and starts Run, Run waits, signals the start and launches the move,
 * and the end of that move calls Arrived. The door, the dog's collider and the bubble are switched
 * at the start of the move, and Arrived switches the first two back only under a condition. The
 * remaining methods play single animations on the same skeleton and are independent of that path.
 */
#include "game/mechanics/KidAnimations.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/Bubble.h"
#include "game/mechanics/CharacterPlay.h"
#include "game/mechanics/CharacterSetup.h"
#include "game/mechanics/DoorCheck.h"
#include "game/mechanics/LevelAudio.h"
#include "game/shell/LevelLoader.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

void KidAnimations::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

// The name is the plain decimal form of id, so 2 becomes "2". It must be set before MoveToTarget,
// which otherwise plays whatever name is already stored.
void KidAnimations::GetAnim(int id, VornToolKit::WordIDs _wordIDs, bool isShowingText) {
    nameAnimation = std::to_string(id);
    if (isShowingText) ShowBubble(uiLocalizationComponent.get(), _wordIDs);
}

void KidAnimations::MoveToTarget() {
    PlayAnim(nameAnimation);
    // Run suspends at its wait, so the reaction animation and the sound below go on during the
    // bubble time.
    StartCoroutine(Run());
    if ((nameAnimation == "2" || nameAnimation == "3") && levelAudio) levelAudio->PlaySound();
}

engine::Routine KidAnimations::Run() {
    // Switched off before the wait, so the character's own collider is out of play during the
    // reaction as well as the run. Nothing in this class switches it on again.
    if (auto* own = GetComponent<engine::PolygonCollider2D>()) own->SetEnabled(false);
    co_await engine::WaitForSeconds(showBubbleTime);
    actionStartRun.Invoke();
    if (door) door->ShowDoor(false, this);
    if (colliderDog) colliderDog->SetEnabled(true);
    HideBubble(uiLocalizationComponent.get());
    const engine::Vec3 to = WalkEnd(*this, target.get());
    engine::Ref<KidAnimations> self(this);
    // Speed based, so the duration follows from the distance: 10 units at a moveSpeed of 5 take 2
    // seconds. The callback holds a reference it tests first, because the component may be gone
    // when the move ends.
    engine::DOMove(transform(), to, moveSpeed)
        .SetSpeedBased()
        .SetEase(engine::Ease::Linear)
        .OnComplete([self] {
            if (self) self->Arrived();
        });
}

void KidAnimations::Arrived() {
    // An unassigned dog or womanCheck counts as absent, so a scene that uses neither always takes
    // the finishing branch below.
    const bool dogHere = dog && dog->activeSelf();
    const bool womanHere = womanCheck && womanCheck->activeSelf();
    if (!dogHere && !womanHere) {
        isRunningDone = true;
        if (door) door->ShowDoor(true, this);
        if (colliderDog) colliderDog->SetEnabled(false);
    }
    // Fires on every arrival, even when the dog or the woman is still active and isRunningDone
    // stays as it was.
    actionCompleted.Invoke();
    LevelLoader* root = LevelLoader::instance.get();
    // Asked after the event above, so a completion that its listeners bring about directly is
    // already counted.
    if (root && root->IsLevelCompleted() && setupGirlMain) {
        setupGirlMain->StopAnim();
        setupGirlMain->PlayAnimNoCheck("4");
    }
}

void KidAnimations::PlayAnim(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void KidAnimations::PlayAnimNoLoop(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, false);
}

// The end of this one-shot fires the same event as an arrival, so listeners of actionCompleted
// cannot tell the two apart.
void KidAnimations::PlayStateSpin(const std::string& animName) {
    engine::Ref<KidAnimations> self(this);
    PlayThen(*this, skeletonAnimation.get(), animName, false, [self] {
        if (self) self->actionCompleted.Invoke();
    });
}

// loopTime acts as a flag and not as a count: 0 plays once, while 1 and 3 both loop. An empty name
// returns early and _action is not called.
void KidAnimations::PlayStateSpin(const std::string& animName, int loopTime,
                                  std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(KidAnimations) {
    using C = KidAnimations;
    r.Field("target", &C::target);
    r.Field("dog", &C::dog);
    r.Field("womanCheck", &C::womanCheck);
    r.Field("colliderDog", &C::colliderDog);
    r.Field("door", &C::door);
    r.Field("uiLocalizationComponent", &C::uiLocalizationComponent);
    r.Field("moveSpeed", &C::moveSpeed);
    r.Field("showBubbleTime", &C::showBubbleTime);
    r.Field("nameAnimation", &C::nameAnimation);
    r.Field("setupGirlMain", &C::setupGirlMain);
    r.Field("levelAudio", &C::levelAudio);
    r.Field("isRunningDone", &C::isRunningDone);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Field("actionStartRun", &C::actionStartRun);
    r.Op("MoveToTarget", &C::MoveToTarget);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayAnimNoLoop", &C::PlayAnimNoLoop);
    // The cast picks the one-argument overload, since the bare name of an overloaded method would
    // be ambiguous here.
    r.Op("PlayStateSpin", static_cast<void (C::*)(const std::string&)>(&C::PlayStateSpin));
}

}  // namespace game
