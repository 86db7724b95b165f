#pragma once
// The monkey king of level 2: one action, then four plays of his second action, then he is
// gone.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
}

namespace game {

class WukongCharacter : public engine::Behaviour {
  public:
    static constexpr int kRepeats = 4;
    static constexpr int kActionOrder = 100;

    std::string Action2, Action3;  // animation names
    bool isCompleted = false;
    engine::SceneEvent actionStart;
    engine::SceneEvent actionMoveDone;
    engine::SceneEvent actionCompleted;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void PlayAction();
    void PlayAnim(const std::string& animName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;

  private:
    engine::Routine Act();
};

}  // namespace game
