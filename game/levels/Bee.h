#pragma once
// A swarm that flies to a point one bee at a time, from creation.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Transform;
}

namespace game {

class Bee : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> targetBee;
    std::vector<engine::Ref<engine::Transform>> Listbee;

    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine Fly();
};

}  // namespace game
