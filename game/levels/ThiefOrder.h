#pragma once
// Thieves appear one after another, one per call.
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class GameObject;
}

namespace game {

class ThiefOrder : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> ListThief;
    int count = -1;
    bool isCompleted = false;

    void SortingThief();
};

}  // namespace game
