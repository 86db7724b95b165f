#pragma once
// A swipe that counts only when it starts with a press on this object. ActionSwipeDone (wired
// to a direction event) completes it once, sliding `objectSwipe` to `target` when one is set.
#include <memory>

#include "engine/reflect/SceneEvent.h"
#include "game/mechanics/SwipeDirection.h"

namespace engine {
class GameObject;
class Sprite;
class Transform;
}  // namespace engine

namespace game {

class SwipeObject : public SwipeDirection {
  public:
    float duration = 0.2f;
    engine::Ref<engine::GameObject> objectSwipe;
    engine::Ref<engine::Transform> target;
    engine::SceneEvent actionCompleted;
    bool isBlockSwipe = false;

    void ActionSwipeDone();
    // After this ActionSwipeDone does nothing.
    void RemoveBlock() { isBlockSwipe = true; }
    void ChangeSprite(std::shared_ptr<engine::Sprite> _sprite);

    void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace game
