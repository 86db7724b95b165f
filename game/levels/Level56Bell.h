#pragma once
// The blinking object of the queue level; it blinks exactly like the level-54 screen.
#include "game/levels/Level54Scripts.h"

namespace game {

class Level56Bell : public Level54Computer {};

}  // namespace game
