#pragma once
// A bride of the bride-choice level: each test she passes keeps her idling, a failed one sends
// her walking off to `target`, where she disappears. One marked `isCompleted` ignores all tests.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

namespace game {

class Level37Bride : public engine::Behaviour {
  public:
    std::string idle01, idle02, idle03;  // idle, tape reaction, stink reaction
    engine::Ref<engine::Transform> target;
    float moveSpeed = 5;
    bool useTape = false;
    bool useScale = false;
    bool useDumbbell = true;
    bool useSing = true;
    bool useShoe = true;
    bool useTofu = true;
    bool useGirlShoe = true;
    bool useKiss = true;
    bool useLeg = true;
    bool isCompleted = false;
    engine::SceneEvent actionCompleted;  // walked off; passed the tofu test

    engine::Ref<engine::SkeletonAnimation> skeletonAnimation;

    // `_actionCompleted` only for a passing bride, after her tape reaction.
    void PlayAnimTape(std::function<void()> _actionCompleted);
    void PlayAnimScale() { Pass(useScale); }
    void PlayAnimDumbbell() { Pass(useDumbbell); }
    void PlayAnimSing() { Pass(useSing); }
    void PlayAnimShoe() { Pass(useShoe); }
    void PlayAnimTofu();
    void PlayAnimGirlShoe() { Pass(useGirlShoe); }
    void PlayAnimKiss() { Pass(useKiss); }
    void PlayAnimLeg() { Pass(useLeg); }
    void PlayFxFart();
    void MoveToTarget();
    void PlayAnim(const std::string& animName);
    void PlayAnimNoLoop(const std::string& animName);
    void PlayStateSpin(const std::string& animName, int loopTime, std::function<void()> _action);

    void Awake() override;

  private:
    // False when she ignores tests.
    bool Pass(bool passes);
};

}  // namespace game
