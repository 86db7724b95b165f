#pragma once
// Level 39: the girl's hand smashes along four points.
#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class Transform;
}

namespace game {

class Level39_Girl : public engine::Behaviour {
  public:
    float timeStartDelay = 0.3f;
    float timeEndDelay = 0.2f;
    engine::Ref<engine::Transform> handTrans;
    engine::Ref<engine::Transform> handPoint1, handPoint2, handPoint3, handPoint4;
    engine::SceneEvent actionStart;
    engine::SceneEvent actionHandTouch;  // the hand reaches its second point
    engine::SceneEvent actionCompleted;

    void PlayActionSmash();
    void ActionSmash();
    void EndAction() { actionCompleted.Invoke(); }

    void OnDisable() override;
};

// The kiss mark: pops smaller and back, then vanishes.
class Level39_Kiss : public engine::Behaviour {
  public:
    void PlayKiss();

    void OnDisable() override;
};

}  // namespace game
