/*
 * Builds one endless back-and-forth scale tween when the component starts. The target size and
 * duration are taken at that moment, so a later change to the fields needs another StartPulse.
 */
#include "game/mechanics/PulseEffect.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void PulseEffect::Start() {
    StartPulse();
}

void PulseEffect::StartPulse() {
    engine::DOScale(transform(), engine::Vec3::one() * scaleFactor, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

VORN_REFLECT(PulseEffect) {
    r.Field("scaleFactor", &PulseEffect::scaleFactor);
    r.Field("duration", &PulseEffect::duration);
    r.Op("StartPulse", &PulseEffect::StartPulse);
}

}  // namespace game
