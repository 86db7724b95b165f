#pragma once
// A hanger moving step by step along a rail: eleven steps cover the start distance to
// `targetMoveStep`; it ends at the win or the lose point.
#include <optional>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class Transform;
}

namespace game {

class Snorkel : public engine::Behaviour {
  public:
    static constexpr int kSteps = 11;

    engine::Ref<engine::Transform> hangerTrans, targetHangerLose, targetHangerWin, targetMoveStep;
    float Distance = 0;      // computed when created
    float stepDistance = 0;  // Distance / 11
    engine::SceneEvent actionWin;

    void MoveHangerStep();
    void HangerWin();
    void HangerLose();

    void Awake() override;

  private:
    // Where the running step ends, so a step started mid-move still lands a whole step further.
    std::optional<float> stepEndX_;
};

}  // namespace game
