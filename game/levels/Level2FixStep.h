#pragma once
// Level 2's step that needs both the mask and the monkey king done; each completing call after
// both are set fires actionCompleted.
#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace game {

class Level2FixStep : public engine::Behaviour {
  public:
    bool isMaskDone = false;
    bool isWukongDone = false;
    engine::SceneEvent actionCompleted;

    void SetMaskDone();
    void SetWukongDone();
    bool IsCompleted() const { return isMaskDone && isWukongDone; }
};

}  // namespace game
