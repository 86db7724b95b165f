#pragma once
// A looping "press me" pulse on a button while enabled; disabling it stops the pulse and puts
// the button back at its rest scale.
#include "engine/core/Component.h"

namespace game {

class ButtonAttention : public engine::Behaviour {
public:
    float scaleFactor = 1.08f;
    float duration = 0.6f;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
