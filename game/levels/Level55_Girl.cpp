/*
 * Moves a girl up a list of climbing points, one per tool, and plays one of two endings. GirlMove
 * and GirlMoveLose both go through ClimbWith, which shows the tool, advances count and tweens
 * girlMove; what follows is decided in the arrival callback. Reaching the last point with GirlMove
 * leads to PlayGirlFall and actionCompleted, while GirlMoveLose leads to the fades of ActionEnd
 * and actionFail. isCompleted is shared by both paths and blocks further tools once an ending is
 * chosen.
 */
#include "game/levels/Level55_Girl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/tween/TransformTweens.h"
#include "game/levels/FadeSequence.h"
#include "game/levels/ScriptSupport.h"
#include "game/mechanics/CharacterPlay.h"
#include "game/mechanics/CharacterSetup.h"

namespace game {

namespace {
constexpr float kHoldAbovePoint = 0.05f;  // she hangs just above the climbing point
// The jump to the fall position comes 0.35 s after PlayGirlFall, and the vases then take 0.3 s,
// landing at about 0.65 s.
constexpr float kFallPosDelay = 0.35f;
constexpr float kVaseFallTime = 0.3f;
}  // namespace

void Level55_Girl::Awake() {
    skeletonAnimation = GetComponent<engine::SkeletonAnimation>();
    if (!skeletonAnimation && girlMove)
        skeletonAnimation = girlMove->GetComponent<engine::SkeletonAnimation>();
    PlayAnimNoCheck(Idle1);
}

void Level55_Girl::OnDisable() {
    // These tweens run on other objects, so each target is killed by itself. CancelInvoke below
    // also drops a fall position still waiting for its delay.
    if (girlMove) engine::Tweens::Kill(*girlMove);
    if (Vase1) engine::Tweens::Kill(*Vase1);
    if (Vase2) engine::Tweens::Kill(*Vase2);
    for (auto* r : {spriteRendererBG.get(), knife1.get(), knife2.get()})
        if (r) engine::Tweens::Kill(*r);
    CancelInvoke();
    StopAllCoroutines();
}

void Level55_Girl::ClimbWith(std::shared_ptr<engine::Sprite> sprite,
                             std::function<void()> arrived) {
    // The indexing below needs at least one point.
    if (ListTarget.empty()) return;
    // Only before the first step is she put at the start of the climb; later steps go on from
    // where she hangs.
    if (count == 0 && girlMove && firstPos) girlMove->SetPosition(firstPos->position());
    // Uses count before it is advanced, so the tool index trails the point index by one. The range
    // check lets ListTool be shorter than ListTarget.
    if (count >= 0 && count < static_cast<int>(ListTool.size()))
        if (engine::SpriteRenderer* tool = ListTool[static_cast<std::size_t>(count)].get()) {
            tool->sprite = std::move(sprite);
            tool->gameObject().SetActive(true);
        }
    // With three points last is 2: the first tool shows slot 0 and leads to point 1, the second
    // shows slot 1, leads to point 2 and sets isCompleted. The clamp keeps count a valid index.
    const int last = static_cast<int>(ListTarget.size()) - 1;
    if (count < last) ++count;
    isCompleted = count >= last;
    PlayAnimNoCheck(Climb);
    engine::Transform* point = ListTarget[static_cast<std::size_t>(count)].get();
    if (!girlMove || !point) return;
    const engine::Vec3 to = point->position() + engine::Vec3{0, kHoldAbovePoint, 0};
    engine::DOMove(*girlMove, to, climbDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Level55_Girl>(this), arrived = std::move(arrived)] {
            if (self && arrived) arrived();
        });
}

void Level55_Girl::GirlMove(std::shared_ptr<engine::Sprite> _sprite) {
    if (isCompleted) return;
    engine::Ref<Level55_Girl> self(this);
    // ClimbWith sets isCompleted as the climb starts, so no further tool is taken during the last
    // climb, and on arrival the flag tells whether she should drop.
    ClimbWith(std::move(_sprite), [self] {
        Level55_Girl* girl = self.get();
        if (!girl) return;
        girl->PlayAnimNoCheck(girl->Hang);
        if (girl->isCompleted) girl->PlayGirlFall();
    });
}

void Level55_Girl::GirlMoveLose(std::shared_ptr<engine::Sprite> _sprite) {
    if (isCompleted) return;
    isCompleted = true;
    // Control is switched off before the climb, not on arrival, so it stays off through the whole
    // losing scene.
    SetLevelControl(false);
    engine::Ref<Level55_Girl> self(this);
    ClimbWith(std::move(_sprite), [self] {
        Level55_Girl* girl = self.get();
        if (!girl) return;
        girl->ManCatches();
        girl->PlayAnimNoCheck(girl->Hang);
        girl->ActionEnd();
    });
    // ClimbWith has just rewritten the flag from count: with three points, a wrong first tool
    // gives count 1 and false, and GirlMove would accept tools again.
    isCompleted = true;  // a wrong tool ends the climb even short of the last point
}

// Shared by both endings; does nothing when no man is set.
void Level55_Girl::ManCatches() {
    if (CharacterSetup* man = manCharacter.get()) {
        man->SetOrder(0);
        man->PlayAnimNoCheck("01");
    }
}

void Level55_Girl::PlayGirlFall() {
    // Runs beside the Fall animation started below: the figure is moved while that animation
    // plays, not after it.
    Invoke(
        "SetGirlFallPos", [this] { SetGirlFallPos(); }, kFallPosDelay);
    engine::Ref<Level55_Girl> self(this);
    PlayThen(*this, skeletonAnimation.get(), Fall, false, [self] {
        Level55_Girl* girl = self.get();
        if (!girl) return;
        girl->ManCatches();
        // Chained inside the callback, so Idle2 starts only after Fall has reported its end, and
        // actionCompleted waits for the callback of Idle2.
        PlayThen(*girl, girl->skeletonAnimation.get(), girl->Idle2, true, [self] {
            if (self) self->actionCompleted.Invoke();
        });
    });
}

void Level55_Girl::SetGirlFallPos() {
    if (girlMove && girlFallPos) girlMove->SetPosition(girlFallPos->position());
    VaseFall();
}

void Level55_Girl::VaseFall() {
    const std::pair<engine::Transform*, engine::Transform*> vases[] = {
        {Vase1.get(), Vase1Target.get()}, {Vase2.get(), Vase2Target.get()}};
    for (auto [vase, target] : vases) {
        // A vase without its target is left where it is; the other one still falls.
        if (!vase || !target) continue;
        // Turn and move share one duration and a linear ease, so both end together.
        engine::DORotate(*vase, target->eulerAngles(), kVaseFallTime).SetEase(engine::Ease::Linear);
        engine::DOMove(*vase, target->position(), kVaseFallTime).SetEase(engine::Ease::Linear);
    }
}

void Level55_Girl::ActionEnd() {
    engine::Ref<Level55_Girl> self(this);
    // Backdrop, then the first knife, then the second; DelayEnd finally raises actionFail.
    StartCoroutine(
        FadeSequence({FadeIn(spriteRendererBG.get(), delayTime, timeFadeTime, true),
                      FadeIn(knife1.get(), 0.2f, 0.1f), FadeIn(knife2.get(), 0.15f, 0.1f)},
                     delayEnd, [self] {
                         if (self) self->DelayEnd();
                     }));
}

void Level55_Girl::PlayAnim(const std::string& animName) {
    // Once an ending is chosen, outside requests can no longer replace its animation; the endings
    // themselves use PlayAnimNoCheck.
    if (!isCompleted) PlayAnimNoCheck(animName);
}

void Level55_Girl::PlayAnimNoCheck(const std::string& animName) {
    PlayTrack(skeletonAnimation.get(), animName, true);
}

void Level55_Girl::UpdateKin(const std::string& _skinName) {
    UpdateSkin(skeletonAnimation.get(), _skinName);
}

void Level55_Girl::PlayStateSpin(const std::string& animName, int loopTime,
                                 std::function<void()> _action) {
    // With an empty name nothing plays and _action is not called.
    if (animName.empty()) return;
    // loopTime is only a flag: 3 acts the same as 1, not as three repeats.
    PlayThen(*this, skeletonAnimation.get(), animName, loopTime != 0, std::move(_action));
}

VORN_REFLECT(Level55_Girl) {
    using C = Level55_Girl;
    r.Field("Idle1", &C::Idle1);
    r.Field("Idle2", &C::Idle2);
    r.Field("Fall", &C::Fall);
    r.Field("Climb", &C::Climb);
    r.Field("Hang", &C::Hang);
    r.Field("delayTime", &C::delayTime);
    r.Field("delayEnd", &C::delayEnd);
    r.Field("timeFadeTime", &C::timeFadeTime);
    r.Field("climbDuration", &C::climbDuration);
    r.Field("spriteRendererBG", &C::spriteRendererBG);
    r.Field("knife1", &C::knife1);
    r.Field("knife2", &C::knife2);
    r.Field("girlMove", &C::girlMove);
    r.Field("firstPos", &C::firstPos);
    r.Field("girlFallPos", &C::girlFallPos);
    r.Field("Vase1", &C::Vase1);
    r.Field("Vase2", &C::Vase2);
    r.Field("Vase1Target", &C::Vase1Target);
    r.Field("Vase2Target", &C::Vase2Target);
    r.Field("ListTarget", &C::ListTarget);
    r.Field("ListTool", &C::ListTool);
    // A start value above 0 also skips the jump to firstPos.
    r.Field("count", &C::count);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("manCharacter", &C::manCharacter);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Field("actionFail", &C::actionFail);
    // Sprites come from data as sprite keys ("emoji:🪜").
    r.Op("GirlMove",
         [](C& self, const std::string& key) { self.GirlMove(engine::SpriteCache::Load(key)); });
    r.Op("GirlMoveLose", [](C& self, const std::string& key) {
        self.GirlMoveLose(engine::SpriteCache::Load(key));
    });
    r.Op("PlayGirlFall", &C::PlayGirlFall);
    r.Op("SetGirlFallPos", &C::SetGirlFallPos);
    r.Op("VaseFall", &C::VaseFall);
    r.Op("ActionEnd", &C::ActionEnd);
    r.Op("DelayEnd", &C::DelayEnd);
    r.Op("PlayAnim", &C::PlayAnim);
    r.Op("PlayAnimNoCheck", &C::PlayAnimNoCheck);
    r.Op("UpdateKin", &C::UpdateKin);
}

}  // namespace game
