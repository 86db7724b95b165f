#pragma once
// Gives a level button outside the scrolling list its place when switched on: the menu's
// first level sits above the list, at place 0.
#include "engine/core/Component.h"

namespace game {

class ButtonLevel;

class ButtonLevelPlace : public engine::Behaviour {
public:
    engine::Ref<ButtonLevel> button;
    int place = 0;

    void OnEnable() override;
};

}  // namespace game
