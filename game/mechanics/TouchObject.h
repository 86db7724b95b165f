#pragma once
// Something the player taps: each press plays the pick-up sound; the first fires
// `actionCompleted` (again only after RemoveCompleted).
#include <memory>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class Sprite;
}

namespace game {

class TouchObject : public engine::Behaviour {
  public:
    bool blockTouch = false;
    bool isCompleted = false;
    engine::SceneEvent actionCompleted;

    void SetCompleted();
    void RemoveCompleted() { isCompleted = false; }
    void SetBlockTouch() { blockTouch = true; }
    void RemoveBlockTouch() { blockTouch = false; }
    void ChangeSprite(std::shared_ptr<engine::Sprite> _sprite);
    // Only while not blocked.
    void EnableCollider(bool _enable);

    void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace game
