#pragma once
// Pops its object in: after `delayTime`, scales it to (1, 1, 1) over `timeAnim`, from creation.
#include "engine/core/Component.h"

namespace game {

class ScaleObject : public engine::Behaviour {
  public:
    float timeAnim = 0.5f;
    float delayTime = 0.3f;

    void ScaleAction();

    void Start() override;
};

}  // namespace game
