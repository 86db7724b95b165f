#pragma once
// The man of the queue level: his reactions end back in his idle, and his walk-away ends the
// level in a loss `delayLose` seconds after he arrives.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class Level56Man : public engine::Behaviour {
  public:
    std::string Idle, Walk, Bell, Rod, Cat, Stomachache;  // animation names
    bool isCompleted = false;
    engine::Vec3 originPos;  // taken when created
    engine::Ref<engine::Transform> targetMovePos;
    float moveTime = 0.3f;
    float delayLose = 1;
    engine::SceneEvent actionCompleted;
    engine::SceneEvent actionLose;
    engine::SceneEvent actionMoveToStartPosDone;

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void PlayStomachache() { React(Stomachache); }
    void PlayMoveBell() { React(Bell); }
    void PlayMoveRod() { React(Rod); }
    void PlayMoveCat() { React(Cat); }
    void MoveToLosePos();
    void ActionLose() { actionLose.Invoke(); }
    void PlayAnim(const std::string& animName);  // looping, unless isCompleted
    void PlayAnimNoCheck(const std::string& animName);
    void PlayStateSpin(const std::string& animName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);
    void StopAnim() { StopAllCoroutines(); }
    void SetCompleted() { isCompleted = true; }
    void SetOrder(int order);

    void Awake() override;
    void OnDisable() override;

  private:
    void React(const std::string& animName);
};

}  // namespace game
