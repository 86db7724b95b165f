#pragma once
// Level 12: lost once enough things have happened while the target is still empty.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class GameObject;
}

namespace game {

class DragDropRightPos;

class Level12CheckLose : public engine::Behaviour {
  public:
    engine::Ref<DragDropRightPos> dragDropRightPos;
    std::vector<engine::Ref<engine::GameObject>> listSceneObject;  // only its count is used
    int count = 0;
    bool isCompleted = false;
    engine::SceneEvent actionLose;

    void CheckLose();
};

}  // namespace game
