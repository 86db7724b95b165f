#pragma once
// Holds the debug tools' on-screen log list.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class UIState : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> logScroller;
};

}  // namespace game
