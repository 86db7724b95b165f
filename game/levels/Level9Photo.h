#pragma once
// Level 9: a delayed photo flash with its sound; swipes and dragging can be locked meanwhile.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class DragDropCollision;
class LevelAudio;
class SwipeObject;

class Level9Photo : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the flash / photo
    float timeDelay = 3;
    std::vector<engine::Ref<SwipeObject>> swipeObjects;
    engine::Ref<DragDropCollision> dragDropCollision;
    engine::Ref<LevelAudio> levelAudio;
    engine::SceneEvent actionCompleted;

    void TakePhoto();
    void BlockSwipe() { SetBlocked(true); }
    void CanSwipe() { SetBlocked(false); }

  private:
    void SetBlocked(bool blocked);
    engine::Routine Photo();
};

}  // namespace game
