#pragma once
// A delivery character that moves to a point and animates.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class Shiper : public engine::Behaviour {
  public:
    std::string AnimIdle, AnimWin;
    engine::Ref<engine::Transform> targetShiper;
    engine::SceneEvent actionMoveDone;
    engine::SceneEvent actionCompleted;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void MoveToTarget();
    void PlayAnimWin();
    void PlayAnimIdle();
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;
};

}  // namespace game
