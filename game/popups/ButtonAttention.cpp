/*
 * Runs an endless scale tween on the object's own transform between enable and disable.
 */
#include "game/popups/ButtonAttention.h"

#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ButtonAttention::OnEnable() {
    auto& t = transform();
    engine::Tweens::Kill(t);
    // The tween starts from the scale it finds, so Yoyo swings between this value and the target:
    // a pulse cut off at 1.05 would otherwise become the new low point.
    t.SetLocalScale(engine::Vec3::one());
    engine::DOScale(t, engine::Vec3::one() * scaleFactor, duration)
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, engine::LoopType::Yoyo);
}

void ButtonAttention::OnDisable() {
    engine::Tweens::Kill(transform());
    transform().SetLocalScale(engine::Vec3::one());
}

VORN_REFLECT(ButtonAttention) {
    r.Field("scaleFactor", &ButtonAttention::scaleFactor);
    r.Field("duration", &ButtonAttention::duration);
}

}  // namespace game
