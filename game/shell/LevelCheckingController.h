#pragma once
// Counts calls to CheckWin; once they reach the number of listed objects it fires
// actionCompleted after delayTime seconds of game time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/reflect/SceneEvent.h"

namespace game {

class LevelCheckingController : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> listSceneObject;
    int count = 0;
    float delayTime = 2;
    engine::SceneEvent actionCompleted;
    bool isCompleted = false;

    void CheckWin();
    void DelayCompleted();
};

}  // namespace game
