#pragma once
// Reads the first touch every frame and, when an armed touch ends at least `_swipeDelta` screen
// pixels from where it began, fires the direction event of the swipe (all four, up, down, right,
// left, with `allowTouch`). A swipe arms it by setting `allowSwipe`; one evaluation disarms it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/reflect/SceneEvent.h"

namespace game {

class SwipeDirection : public engine::Behaviour {
  public:
    float _swipeDelta = 10;
    bool isCompleted = false;
    bool allowSwipe = false;
    bool allowTouch = false;
    engine::Vec2 startTouchPosition;
    engine::Vec2 endTouchPosition;
    engine::SceneEvent actionDirectionLeft;
    engine::SceneEvent actionDirectionRight;
    engine::SceneEvent actionDirectionUp;
    engine::SceneEvent actionDirectionDown;

    void SetCompleted() { isCompleted = true; }

    void Update() override;

  private:
    void Evaluate();
};

}  // namespace game
