#pragma once
// Breathes: scales to `scaleFactor` and back over `duration`, forever, from creation.
#include "engine/core/Component.h"

namespace game {

class PulseEffect : public engine::Behaviour {
  public:
    float scaleFactor = 1.2f;
    float duration = 0.3f;

    void StartPulse();

    void Start() override;
};

}  // namespace game
