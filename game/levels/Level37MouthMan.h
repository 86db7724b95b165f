#pragma once
// The groom's mouth: dragged to a bride (a collider tagged "Player") and released over her, it
// completes once while the groom allows scoring. It always moves back to where it started.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class Collider2D;
}

namespace game {

class Level37MouthMan : public engine::Behaviour {
  public:
    float timeMove = 0.1f;
    bool canCheckWin = true;
    bool isBlockTouch = false;
    engine::SceneEvent actionCompleted;

    // Run-time state.
    bool IsCompleted = false;
    bool isTouching = false;
    engine::Vec3 deltaPos;
    engine::Vec3 originPos;
    bool isCollision = false;
    engine::Ref<engine::Collider2D> currentCollidion;

    void SetBlockTouch() { isBlockTouch = true; }
    void RemoveBlockTouch() { isBlockTouch = false; }

    void Awake() override;
    void OnPointerDown(const engine::PointerEventData& e) override;
    void OnPointerDrag(const engine::PointerEventData& e) override;
    void OnPointerUp(const engine::PointerEventData& e) override;
    // Entering counts as overlapping, so a release in the frame after the mouth arrives scores.
    void OnTriggerEnter2D(engine::Collider2D& other) override { OnTriggerStay2D(other); }
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

  private:
    bool Gated() const;
};

}  // namespace game
