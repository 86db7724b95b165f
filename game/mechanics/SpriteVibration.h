#pragma once
// Shakes its object in place until StopVibrate puts it back where the shake began.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class SpriteVibration : public engine::Behaviour {
  public:
    float vibrationStrength = 0.1f;
    float vibrationDuration = 1;
    int vibrationLoops = -1;  // the shake's vibrato
    float vibrationRandomness = 1;
    engine::Vec3 originPos;

    void VibrateSprite();
    void StopVibrate();
};

}  // namespace game
