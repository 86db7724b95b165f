#pragma once
// Flies its object to the first remaining marker of `ListTarget`, one marker per call, using it
// up (destroying it) by default; won when no marker is left.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class Transform;
}

namespace game {

class ObjectMoveToTarget : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Transform>> ListTarget;
    int layerTarget = 1;
    float moveTime = 0.15f;
    bool baseSpeed = false;  // moveTime is a speed, world units per second
    bool rotateFollowTargwt = false;
    float delayTime = 0;
    float moveDoneDelayTime = 0;
    float delayTimeWin = 0;
    bool enableVisibleOutSideMask = false;
    bool useDelayOnStart = false;
    bool destroyTargetWhenDone = true;
    bool useScaleFocus = false;
    engine::Vec3 targetScaleFocus;
    bool moveOnInit = false;
    engine::SceneEvent actionStart;
    engine::SceneEvent actionMoveDone;
    engine::SceneEvent actionMoveDoneDelay;
    engine::SceneEvent actionCompleted;
    engine::SceneEvent actionSoundEnd;

    void MoveToTarget();
    // True once every entry of ListTarget is gone.
    bool IsWin() const;

    void Start() override;

  private:
    void Arrived();
};

}  // namespace game
