/*
 * Moves a hanger along x in equal steps and finally to a win or a lose point, with one tween at a
 * time. Awake derives the step length that MoveHangerStep later adds, so it has to run first.
 * Every new move kills the hanger's running tween, and stepEndX_ carries the goal of an unfinished
 * step over to the next call.
 */
#include "game/levels/Snorkel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {
constexpr float kStepTime = 0.4f;
constexpr float kEndTime = 0.2f;
}  // namespace

// Distance is measured in x and y only. A target 22 units away gives steps of 2. If either
// reference is missing, both numbers keep the values they already had.
void Snorkel::Awake() {
    if (!hangerTrans || !targetMoveStep) return;
    const engine::Vec3 a = hangerTrans->position(), b = targetMoveStep->position();
    Distance = std::hypot(b.x - a.x, b.y - a.y);
    stepDistance = Distance / kSteps;
}

void Snorkel::MoveHangerStep() {
    engine::Transform* hanger = hangerTrans.get();
    if (!hanger) return;
    const engine::Vec3 at = hanger->position();
    const float from = stepEndX_ ? *stepEndX_ : at.x;
    // Counts from the goal of the running step, not from where the hanger is. With steps of 2 from
    // x = 0, a second call at x = 1.5 aims at 4 instead of 3.5.
    stepEndX_ = from + stepDistance;
    engine::Tweens::Kill(*hanger);
    engine::DOMove(*hanger, {*stepEndX_, at.y, 0}, kStepTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Snorkel>(this)] {
            // The step has landed, so the next one can start from the hanger's real x again.
            if (self) self->stepEndX_.reset();
        });
}

void Snorkel::HangerLose() {
    engine::Transform* hanger = hangerTrans.get();
    if (!hanger || !targetHangerLose) return;
    stepEndX_.reset();
    engine::Tweens::Kill(*hanger);
    engine::DOMove(*hanger, targetHangerLose->position(), kEndTime).SetEase(engine::Ease::Linear);
}

void Snorkel::HangerWin() {
    engine::Transform* hanger = hangerTrans.get();
    if (!hanger || !targetHangerWin) return;
    // The end move abandons any running step, so its goal must not serve as the start of a later
    // one.
    stepEndX_.reset();
    engine::Tweens::Kill(*hanger);
    engine::DOMove(*hanger, targetHangerWin->position(), kEndTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<Snorkel>(this)] {
            Snorkel* s = self.get();
            if (!s) return;
            // Hidden before the event, so listeners already find the hanger gone.
            if (s->hangerTrans) s->hangerTrans->gameObject().SetActive(false);
            s->actionWin.Invoke();
        });
}

VORN_REFLECT(Snorkel) {
    using C = Snorkel;
    r.Field("hangerTrans", &C::hangerTrans);
    r.Field("targetHangerLose", &C::targetHangerLose);
    r.Field("targetHangerWin", &C::targetHangerWin);
    r.Field("targetMoveStep", &C::targetMoveStep);
    r.Field("Distance", &C::Distance);
    r.Field("stepDistance", &C::stepDistance);
    r.Field("actionWin", &C::actionWin);
    r.Op("MoveHangerStep", &C::MoveHangerStep);
    r.Op("HangerWin", &C::HangerWin);
    r.Op("HangerLose", &C::HangerLose);
}

}  // namespace game
