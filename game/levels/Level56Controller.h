#pragma once
// The line of girls in front of the man: advances the front girl, re-parents the girls behind
// her so the line follows, and runs the front girl's reactions.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class Level56Girl;

class Level56Controller : public engine::Behaviour {
  public:
    static inline engine::Ref<Level56Controller> instance;

    int indexGirl = 0;  // the front girl
    engine::Ref<engine::Transform> parentGirl;
    std::vector<engine::Ref<Level56Girl>> Girls;  // front first

    // The next girl walks to the front; nothing past the last girl.
    void MoveToStartPos();
    void DelayMove() { MoveToStartPos(); }
    void PlayWalk();  // the girls behind the front girl
    void PlayIdle();  // the girls behind the front girl
    void SetNoParent();
    void SetOrder(int order);
    void DelayResetOrder();
    void PlayCurrentGirlMoveDone(const std::string& anim);
    void PlayGirlCar();

    // Null past the line's end.
    Level56Girl* FrontGirl() const;

    void Awake() override { instance = this; }
    void OnDisable() override;

  private:
    template <class F>
    void EachBehindFront(F&& f) const;
};

}  // namespace game
