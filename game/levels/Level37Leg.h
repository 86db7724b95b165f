#pragma once
// The groom's leg: dragged, it swings on a circle of `_distanceMax` around `centerLeg`; released
// at local height `_yTarget` or above while the groom allows scoring, it completes once. It
// always swings back to where it started.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class Transform;
}

namespace game {

class Level37Leg : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> centerLeg;
    float _distanceMax = 5.28f;
    float _yTarget = 6.8f;
    float timeMove = 0.1f;
    bool canCheckWin = true;
    bool isBlockTouch = false;
    engine::SceneEvent actionCompleted;

    // Run-time state.
    bool IsCompleted = false;
    bool isTouching = false;
    engine::Vec3 deltaPos;
    engine::Vec3 originPos;
    float angle = 0;  // radians, [0, 2π)

    void SetBlockTouch() { isBlockTouch = true; }
    void RemoveBlockTouch() { isBlockTouch = false; }

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;

  private:
    bool Gated() const;
};

}  // namespace game
