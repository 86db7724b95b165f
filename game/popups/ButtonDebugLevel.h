#pragma once
// A debug button of the in-game bar that ends the live level at once: win or lose. The level
// scene is loaded after the bar, so the button reaches the level root through its instance.
#include "engine/core/Component.h"

namespace game {

class ButtonDebugLevel : public engine::Behaviour {
public:
    bool win = true;

    void EndLevel();

    void Awake() override;
};

}  // namespace game
