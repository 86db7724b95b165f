#pragma once
// Moves its object through the waypoints' world positions (taken when the move starts) over
// `duration`, looping forever or once and then firing `actionCompleted`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace game {

class ObjectMovePath : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Transform>> waypoints;
    float duration = 1.5f;
    bool loop = false;
    int pathType = 1;  // 0 linear, 1 Catmull-Rom, 2 cubic Bezier
    engine::SceneEvent actionCompleted;

    void MoveAlongPath();

    void OnDisable() override;

  private:
    engine::Tween move_;
};

}  // namespace game
