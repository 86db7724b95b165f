/*
 * Runs the groom's side of each bride test. An Action method picks the voice line, bubble word,
 * bride reaction and item; PlayTalk locks the parts and waits out the line, then the active brides
 * react and PlayIdleHold unlocks and checks whether the level is done. Beside this path, a
 * skeleton event listener starts the fart effects at the moment the animation asks for them. Awake
 * sets the shared instace and the cached skeleton that the other methods rely on.
 */
#include "game/levels/ManChooseBride.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/Level37Bride.h"
#include "game/levels/Level37Leg.h"
#include "game/levels/Level37MouthMan.h"
#include "game/mechanics/Bubble.h"
#include "game/mechanics/CharacterPlay.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/LevelAudio.h"
#include "game/shell/LevelLoader.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

// The skeleton must be cached before Subscribe and UpdateKin, since both work on that field.
void ManChooseBride::Awake() {
    instace = this;
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    Subscribe();
    UpdateKin("shoes");
}

void ManChooseBride::OnDestroy() {
    Unsubscribe();
}

void ManChooseBride::Subscribe() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
    // The listener hangs on the animation state, so a skeleton that is not yet valid is
    // initialized first. If that fails there is no listener, and eventHandle_ stays empty for
    // Unsubscribe to skip.
    if (!skeleton || (!skeleton->valid() && !skeleton->Initialize())) return;
    engine::Ref<ManChooseBride> self(this);
    eventHandle_ = skeleton->animationState()->Event.Add(
        [self](engine::TrackEntry&, const engine::EventData& e) {
            if (self) self->OnSkeletonEvent(e.name);
        });
}

void ManChooseBride::Unsubscribe() {
    engine::SkeletonAnimation* skeleton = skeletonAnimation.get();
    if (skeleton && skeleton->valid() && eventHandle_)
        skeleton->animationState()->Event.Remove(eventHandle_);
    // Cleared even when the skeleton is gone, so a second call removes nothing.
    eventHandle_ = {};
}

void ManChooseBride::MixSkin() {
    // The old listener must go before the field is replaced, because Unsubscribe removes it from
    // whichever skeleton the field holds. The other order could leave the old one attached and the
    // new handle lost.
    Unsubscribe();
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    Subscribe();
}

void ManChooseBride::OnSkeletonEvent(const std::string& name) {
    engine::log::Info("Event triggered: " + name);
    if (name != eventFart) return;
    // Only switched on here; ActionStinkyTofu switches it off when the animation is over.
    if (objFxFart) objFxFart->SetActive(true);
    for (const auto& b : ListBride)
        if (Level37Bride* bride = b.get(); bride && bride->gameObject().activeInHierarchy())
            bride->PlayFxFart();
}

void ManChooseBride::SetLocks(bool allow) {
    for (const auto& c : dragDropCollisions)
        if (DragDropCollision* item = c.get()) item->allowToRightPos = allow;
    if (level37Leg) level37Leg->canCheckWin = allow;
    if (level37MouthMan) level37MouthMan->canCheckWin = allow;
}

// The locks set here are not released when the talk ends. actionTalkDone has to lead to
// PlayIdleHold, or the items, leg and mouth stay locked.
void ManChooseBride::PlayTalk(WordIDs contentTalk, float timeDelay,
                              std::function<void()> actionStartTalk,
                              std::function<void()> actionTalkDone) {
    SetLocks(false);
    ShowBubble(uiLocalizationComponent.get(), contentTalk);
    if (actionStartTalk) actionStartTalk();
    StartCoroutine(TalkRoutine(timeDelay, std::move(actionTalkDone)));
}

engine::Routine ManChooseBride::TalkRoutine(float timeDelay, std::function<void()> actionTalkDone) {
    co_await engine::WaitForSeconds(timeDelay);
    // Hidden before the callback, so a callback that opens another talk keeps its new bubble.
    HideBubble(uiLocalizationComponent.get());
    if (actionTalkDone) actionTalkDone();
}

// Every test ends here. The level's completion is looked up on each call, and without a
// LevelLoader actionCompleted does not fire.
void ManChooseBride::PlayIdleHold() {
    SetLocks(true);
    PlayAnim(Hold);
    LevelLoader* root = LevelLoader::instance.get();
    if (root && root->IsLevelCompleted()) actionCompleted.Invoke();
}

// The test is a pointer to a Level37Bride method, so one routine serves all the reactions. For
// ActionScale with a 2 s line, PlayAnimScale starts on each active bride after 2 s, then Scale is
// hidden and the groom unlocks at once, without waiting for the brides to finish. A null
// itemHidden hides nothing.
void ManChooseBride::Test(LevelAudio* voice, WordIDs word, void (Level37Bride::*test)(),
                          engine::GameObject* itemHidden, std::function<void()> atEnd) {
    const float length = PlayVoiceLine(voice);
    engine::Ref<ManChooseBride> self(this);
    // Held as a Ref because the item may be destroyed while the line plays.
    engine::Ref<engine::GameObject> item(itemHidden);
    PlayTalk(word, length, nullptr, [self, test, item, atEnd = std::move(atEnd)] {
        ManChooseBride* groom = self.get();
        if (!groom) return;
        if (atEnd) atEnd();
        for (const auto& b : groom->ListBride)
            if (Level37Bride* bride = b.get(); bride && bride->gameObject().activeInHierarchy())
                (bride->*test)();
        if (item) item->SetActive(false);
        groom->PlayIdleHold();
    });
}

void ManChooseBride::ActionTape() {
    const float length = PlayVoiceLine(talk1.get());
    // Only a passing bride's reaction hands control back, once per passing bride.
    engine::Ref<ManChooseBride> self(this);
    PlayTalk(wordIDTape, length, nullptr, [self] {
        ManChooseBride* groom = self.get();
        if (!groom) return;
        for (const auto& b : groom->ListBride) {
            Level37Bride* bride = b.get();
            if (!bride || !bride->gameObject().activeInHierarchy()) continue;
            // Unlike Test, hiding Tape and unlocking wait for a bride to call back. The groom is
            // looked up again inside, as he may be gone by then.
            bride->PlayAnimTape([self] {
                ManChooseBride* g = self.get();
                if (!g) return;
                if (g->Tape) g->Tape->SetActive(false);
                g->PlayIdleHold();
            });
        }
    });
}

void ManChooseBride::ActionScale() {
    Test(talk2.get(), wordIDScale, &Level37Bride::PlayAnimScale, Scale.get());
}

void ManChooseBride::ActionDumbbel() {
    Test(talk3.get(), wordIDDumbbel, &Level37Bride::PlayAnimDumbbell, Dumbbel.get());
}

void ManChooseBride::ActionMic() {
    // Sing loops through the whole line until PlayIdleHold replaces it with Hold.
    PlayAnim(Sing);
    if (objFxMusic) objFxMusic->SetActive(true);
    engine::Ref<engine::GameObject> music = objFxMusic;
    // The effect stops as the line ends, just before the brides start their own reaction.
    Test(talk4.get(), wordIDMic, &Level37Bride::PlayAnimSing, Mic.get(), [music] {
        if (music) music->SetActive(false);
    });
}

void ManChooseBride::ActionShoeTofu() {
    Test(talk5.get(), wordShoe, &Level37Bride::PlayAnimShoe, nullptr);
}

void ManChooseBride::ActionStinkyTofu() {
    engine::Ref<ManChooseBride> self(this);
    // The talk waits for the animation to play once, during which the skeleton event turns the
    // effect on. If Fart is empty, PlayStateSpin returns early and the test does not begin.
    PlayStateSpin(Fart, 0, [self] {
        ManChooseBride* groom = self.get();
        if (!groom) return;
        if (groom->objFxFart) groom->objFxFart->SetActive(false);
        groom->Test(groom->talk7.get(), groom->wordStinkyTofu, &Level37Bride::PlayAnimTofu,
                    groom->StinkyTofu.get());
    });
}

void ManChooseBride::ActionGirlShoe() {
    Test(talk8.get(), wordGirlShoe, &Level37Bride::PlayAnimGirlShoe, GirlShoe.get());
}

void ManChooseBride::ActionKiss() {
    Test(talk9.get(), wordGirlKiss, &Level37Bride::PlayAnimKiss, nullptr);
}

void ManChooseBride::ActionLeg() {
    Test(talk6.get(), wordLeg, &Level37Bride::PlayAnimLeg, nullptr);
}

void ManChooseBride::PlayAnim(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

// loopTime only tells once (0) from looping (anything else). With an empty name _action is
// dropped.
void ManChooseBride::PlayStateSpin(const std::string& animName, int loopTime,
                                   std::function<void()> _action) {
    if (animName.empty()) return;
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

void ManChooseBride::UpdateKin(const std::string& _skinName) {
    UpdateSkin(skeletonAnimation.get(), _skinName);
}

// Kills a running tween so it cannot fight the return. The groom is looked up when the part
// arrives, and only his animation changes: this is PlayAnim, not PlayIdleHold, so locks and
// completion are untouched.
void ReturnPartToGroom(engine::Transform& part, engine::Vec3 originPos, float timeMove) {
    engine::Tweens::Kill(part);
    engine::DOMove(part, originPos, timeMove).SetEase(engine::Ease::Linear).OnComplete([] {
        if (ManChooseBride* groom = ManChooseBride::instace.get()) groom->PlayAnim(groom->Hold);
    });
}

// The strings repeat the members' spelling, including Dumbbel and UpdateKin, so a lookup by name
// has to use the same form.
VORN_REFLECT(ManChooseBride) {
    using C = ManChooseBride;
    r.Field("Fart", &C::Fart);
    r.Field("Hold", &C::Hold);
    r.Field("Kiss", &C::Kiss);
    r.Field("Sing", &C::Sing);
    r.Field("eventFart", &C::eventFart);
    r.Field("objFxFart", &C::objFxFart);
    r.Field("objFxMusic", &C::objFxMusic);
    r.Field("Tape", &C::Tape);
    r.Field("Scale", &C::Scale);
    r.Field("Dumbbel", &C::Dumbbel);
    r.Field("Mic", &C::Mic);
    r.Field("StinkyTofu", &C::StinkyTofu);
    r.Field("GirlShoe", &C::GirlShoe);
    r.Field("talk1", &C::talk1);
    r.Field("talk2", &C::talk2);
    r.Field("talk3", &C::talk3);
    r.Field("talk4", &C::talk4);
    r.Field("talk5", &C::talk5);
    r.Field("talk6", &C::talk6);
    r.Field("talk7", &C::talk7);
    r.Field("talk8", &C::talk8);
    r.Field("talk9", &C::talk9);
    r.Field("wordIDTape", &C::wordIDTape);
    r.Field("wordIDScale", &C::wordIDScale);
    r.Field("wordIDDumbbel", &C::wordIDDumbbel);
    r.Field("wordIDMic", &C::wordIDMic);
    r.Field("wordShoe", &C::wordShoe);
    r.Field("wordStinkyTofu", &C::wordStinkyTofu);
    r.Field("wordGirlShoe", &C::wordGirlShoe);
    r.Field("wordGirlKiss", &C::wordGirlKiss);
    r.Field("wordLeg", &C::wordLeg);
    r.Field("level37MouthMan", &C::level37MouthMan);
    r.Field("level37Leg", &C::level37Leg);
    r.Field("dragDropCollisions", &C::dragDropCollisions);
    r.Field("ListBride", &C::ListBride);
    r.Field("uiLocalizationComponent", &C::uiLocalizationComponent);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("ActionTape", &C::ActionTape);
    r.Op("ActionScale", &C::ActionScale);
    r.Op("ActionDumbbel", &C::ActionDumbbel);
    r.Op("ActionMic", &C::ActionMic);
    r.Op("ActionShoeTofu", &C::ActionShoeTofu);
    r.Op("ActionStinkyTofu", &C::ActionStinkyTofu);
    r.Op("ActionGirlShoe", &C::ActionGirlShoe);
    r.Op("ActionKiss", &C::ActionKiss);
    r.Op("ActionLeg", &C::ActionLeg);
    r.Op("PlayIdleHold", &C::PlayIdleHold);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("UpdateKin", &C::UpdateKin);
    r.Op("MixSkin", &C::MixSkin);
}

}  // namespace game
