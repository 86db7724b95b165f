#pragma once
// A girl of the queue level: a drag object (her drops and events are DragDrop's) who walks to
// the front of the line, reacts, or walks away ending the level. `Anim05` is her idle and
// `Anim06` her walk.
#include <functional>
#include <string>

#include "game/mechanics/DragDrop.h"

namespace game {

class Level56Girl : public DragDrop {
  public:
    std::string Anim00, Anim01, Anim02, Anim03, Anim04, Anim05, Anim06;
    engine::Ref<engine::Transform> targetMovePos;   // where she walks off to
    engine::Ref<engine::Transform> targetStartPos;  // the front of the line
    float moveTime = 0.3f;
    bool isCompleted = false;

    void MoveToStartPos();
    void MoveToLosePos();
    // Input off while `anim` plays once; on again, then the callback.
    void PlayMoveDone(const std::string& anim, std::function<void()> actionCompleted);
    void PlayWalk();
    void PlayIdle();
    void PlayAnim(const std::string& animName);  // looping, unless isCompleted
    void PlayAnimNoCheck(const std::string& animName);
    // Unless isCompleted: once, then her actionCompleted.
    void PlayStateSpin(const std::string& animName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);
    void StopAnim() { StopAllCoroutines(); }
    void SetCompleted() { isCompleted = true; }
    void SetOrder(int order);
    void SetColliderEnabled(bool enabled);

    void OnDisable() override;

  private:
    void Play(const std::string& animName, bool loop);
};

}  // namespace game
