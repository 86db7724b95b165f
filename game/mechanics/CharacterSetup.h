#pragma once
// The general-purpose driver of a skeletal character: plays named animations on track 0
// (looping or once), waits for them, plays after a delay on game time, switches skins, walks to
// a point and vanishes. Once `isCompleted`, the checked plays and the walk do nothing.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class CharacterSetup : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;  // where MoveToTarget walks to
    float moveSpeed = 5;                    // world units per second
    float delayAnimTime = 3;                // seconds, for the delayed plays
    bool isCompleted = false;
    engine::SceneEvent actionStart;      // MoveToTarget starts
    engine::SceneEvent actionCompleted;  // the walk ended, or a waited-for animation finished
    engine::SceneEvent actionDelayAnim;  // a delayed play ended

    // Taken from the same object when created.
    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    void PlayAnim(const std::string& animName);
    void PlayAnimNoCheck(const std::string& animName);
    void PlayAnimNoLoop(const std::string& animName);
    // Once, then actionCompleted.
    void PlayStateSpin(const std::string& animName);
    // Looping when loopTime != 0; `_action` at the first completion. Ignored for an empty name.
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);
    // Waits delayAnimTime, plays looping, fires actionDelayAnim.
    void PlayAnimName(const std::string& animName);
    // Plays looping now, fires actionDelayAnim delayAnimTime later.
    void PlayAnimName1(const std::string& animName);
    void PlayDelay();
    void SetTimeDelay(float time) { delayAnimTime = time; }
    // Cancels the pending waits; the animation keeps playing.
    void StopAnim();
    void SetCompleted() { isCompleted = true; }
    void UpdateKin(const std::string& _skinName);
    void SetOrder(int order);
    void MoveToTarget();

    void Awake() override;

  private:
    engine::Routine DelayThenPlay(std::string animName);
    engine::Routine DelayThenFire();
};

}  // namespace game
