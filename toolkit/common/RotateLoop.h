#pragma once
// Spins its object about the screen axis: the overlay's spinner.
#include "engine/core/Component.h"

namespace VornToolKit {

class RotateLoop : public engine::Behaviour {
  public:
    float rotateSpeed = -200;  // degrees per second
    // Turns by a fixed 0.02 s step per frame, so the spinner keeps turning while time is stopped.
    bool useUnscaleTime = false;

    void Update() override;
};

}  // namespace VornToolKit
