/*
 * Drives the hand smash as a timed chain: PlayActionSmash waits timeStartDelay, then ActionSmash
 * runs one tween sequence that raises the touch event midway and ends in EndAction. Both classes
 * tag their sequences with a target, and OnDisable kills by that same target, so the two must
 * match.
 */
#include "game/levels/Level39_Girl.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void Level39_Girl::OnDisable() {
    engine::Tweens::Kill(*this);
    if (handTrans) engine::Tweens::Kill(*handTrans);
    CancelInvoke();
    StopAllCoroutines();
}

void Level39_Girl::PlayActionSmash() {
    Invoke(
        "ActionSmash", [this] { ActionSmash(); }, timeStartDelay);
}

void Level39_Girl::ActionSmash() {
    engine::Transform* hand = handTrans.get();
    // Checked before anything moves or fires, so a missing point costs one log line and no events.
    if (!hand || !handPoint1 || !handPoint2 || !handPoint3 || !handPoint4) {
        engine::log::Error(gameObject().Path() +
                           ": the hand or one of its four points is missing; no smash");
        return;
    }
    hand->SetPosition(handPoint4->position());
    actionStart.Invoke();
    engine::Ref<Level39_Girl> self(this);
    // Counted from here with the default timeEndDelay: point 1 at 0.1 s, point 2 and
    // actionHandTouch at 0.3 s, back on point 4 at 0.5 s, EndAction at 0.7 s.
    engine::Sequence::Create()
        .Append(engine::DOMove(*hand, handPoint1->position(), 0.1f))
        .Append(engine::DOMove(*hand, handPoint2->position(), 0.2f))
        .AppendCallback([self] {
            if (self) self->actionHandTouch.Invoke();
        })
        .Append(engine::DOMove(*hand, handPoint3->position(), 0.1f))
        .Append(engine::DOMove(*hand, handPoint4->position(), 0.1f))
        .AppendInterval(timeEndDelay)
        .AppendCallback([self] {
            if (self) self->EndAction();
        })
        .SetTarget(*this);
}

void Level39_Kiss::OnDisable() {
    engine::Tweens::Kill(transform());
}

void Level39_Kiss::PlayKiss() {
    // An earlier run may have been killed while shrunk, so the scale is reset first. The sequence
    // then takes 0.55 s before the object is switched off.
    transform().SetLocalScale(engine::Vec3::one());
    engine::Ref<Level39_Kiss> self(this);
    engine::Sequence::Create()
        .Append(engine::DOScale(transform(), 0.5f, 0.3f).SetEase(engine::Ease::Linear))
        .Append(engine::DOScale(transform(), 1.0f, 0.25f).SetEase(engine::Ease::Linear))
        .AppendCallback([self] {
            if (self) self->gameObject().SetActive(false);
        })
        .SetTarget(transform());
}

VORN_REFLECT(Level39_Girl) {
    using C = Level39_Girl;
    r.Field("timeStartDelay", &C::timeStartDelay);
    r.Field("timeEndDelay", &C::timeEndDelay);
    r.Field("handTrans", &C::handTrans);
    r.Field("handPoint1", &C::handPoint1);
    r.Field("handPoint2", &C::handPoint2);
    r.Field("handPoint3", &C::handPoint3);
    r.Field("handPoint4", &C::handPoint4);
    r.Field("actionStart", &C::actionStart);
    r.Field("actionHandTouch", &C::actionHandTouch);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("PlayActionSmash", &C::PlayActionSmash);
    // Calling this op directly skips timeStartDelay.
    r.Op("ActionSmash", &C::ActionSmash);
    r.Op("EndAction", &C::EndAction);
}

VORN_REFLECT(Level39_Kiss) {
    r.Op("PlayKiss", &Level39_Kiss::PlayKiss);
}

}  // namespace game
