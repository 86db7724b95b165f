/*
 * Runs an endless position shake and undoes it. VibrateSprite records the position that
 * StopVibrate restores, so a start must come before a stop; otherwise the object jumps to whatever
 * originPos holds.
 */
#include "game/mechanics/SpriteVibration.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void SpriteVibration::VibrateSprite() {
    // Saved before the tween is created, since the shake moves the object away from this point.
    originPos = transform().position();
    engine::DOShakePosition(transform(), vibrationDuration, vibrationStrength, vibrationLoops,
                            vibrationRandomness, true)
        .SetLoops(-1);
}

void SpriteVibration::StopVibrate() {
    // The kill comes first, so that the shake does not move the object again after it is put back.
    engine::Tweens::Kill(gameObject());
    transform().SetPosition(originPos);
}

VORN_REFLECT(SpriteVibration) {
    r.Field("vibrationStrength", &SpriteVibration::vibrationStrength);
    r.Field("vibrationDuration", &SpriteVibration::vibrationDuration);
    r.Field("vibrationLoops", &SpriteVibration::vibrationLoops);
    r.Field("vibrationRandomness", &SpriteVibration::vibrationRandomness);
    r.Field("originPos", &SpriteVibration::originPos);
    r.Op("VibrateSprite", &SpriteVibration::VibrateSprite);
    r.Op("StopVibrate", &SpriteVibration::StopVibrate);
}

}  // namespace game
