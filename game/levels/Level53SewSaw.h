#pragma once
// Level 53's seesaw: rocks from creation; the first baby stops it tilted to its side, the
// second sets it rocking again and completes.
#include <functional>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"
#include "engine/tween/Ease.h"

namespace game {

class Level53SewSaw : public engine::Behaviour {
  public:
    float rotationAngle = 15;  // degrees
    float duration = 1;
    engine::Ease easeType = engine::Ease::InOutSine;
    int count = 0;
    bool isCompleted = false;
    engine::SceneEvent actionCompleted;

    void ActionBabyRight() { Baby(-1); }
    void ActionBabyLeft() { Baby(+1); }
    // Rocks forever: to −rotationAngle, then +rotationAngle, and so on.
    void SeeSawLoop();
    // One tilt, then the callback (may be empty).
    void SeeSawRight(std::function<void()> actionCompleted);
    void SeeSawLeft(std::function<void()> actionCompleted);

    void Awake() override { SeeSawLoop(); }
    void OnDisable() override;

  private:
    // side −1 tilts right (−angle), +1 left.
    void Baby(int side);
    void Tilt(float z, std::function<void()> done);
};

}  // namespace game
