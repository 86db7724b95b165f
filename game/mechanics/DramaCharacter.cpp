/*
 * Plays a character's animations and runs its timed speech. PlayTalk fills the bubble and hands
 * over to TalkRoutine, which holds the talking pose for the given time and then reports back
 * through a callback. That wait belongs to this component, so disabling the character mid-speech
 * also means the callback never comes.
 */
#include "game/mechanics/DramaCharacter.h"

#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/Tween.h"
#include "game/mechanics/Bubble.h"
#include "game/mechanics/CharacterPlay.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

void DramaCharacter::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
}

void DramaCharacter::OnDisable() {
    engine::Tweens::Kill(gameObject());
    CancelInvoke();
    StopAllCoroutines();
}

void DramaCharacter::PlayAnim(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void DramaCharacter::PlayStateSpin(const std::string& animName,
                                   std::function<void()> _actionCompleted) {
    PlayThen(*this, skeletonAnimation.get(), animName, false, std::move(_actionCompleted));
}

void DramaCharacter::PlayTalk(VornToolKit::WordIDs contentTalk, float showTime,
                              std::function<void()> actionStartTalk,
                              std::function<void()> actionTalkDone) {
    ShowBubble(uiLocalizationComponent.get(), contentTalk);
    // Runs before the routine is started, so an animation this callback sets on the same character
    // gives way to `Talk`.
    if (actionStartTalk) actionStartTalk();
    StartCoroutine(TalkRoutine(showTime, std::move(actionTalkDone)));
}

// Both parameters are taken by value, so they live in the coroutine's frame and stay valid across
// the wait.
engine::Routine DramaCharacter::TalkRoutine(float showTime, std::function<void()> actionTalkDone) {
    ShowBubble(uiLocalizationComponent.get());
    PlayAnim(Talk);
    co_await engine::WaitForSeconds(showTime);
    HideBubble(uiLocalizationComponent.get());
    PlayAnim(Idle);
    // Called last, after `Idle` has been set, so an animation chosen by the callback stays in
    // place. DramaConversation relies on this when it plays `Win` on its characters as the
    // question ends.
    if (actionTalkDone) actionTalkDone();
}

VORN_REFLECT(DramaCharacter) {
    using C = DramaCharacter;
    r.Field("Idle", &C::Idle);
    r.Field("Talk", &C::Talk);
    r.Field("Wrong", &C::Wrong);
    r.Field("Right", &C::Right);
    r.Field("Lose", &C::Lose);
    r.Field("Listen", &C::Listen);
    r.Field("Win", &C::Win);
    r.Field("uiLocalizationComponent", &C::uiLocalizationComponent);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayWin", &C::PlayWin);
    r.Op("PlayListen", &C::PlayListen);
}

}  // namespace game
