#pragma once
#include "game/shell/GameData.h"

namespace game {

// The "GameData" settings record; its defaults (and a logged error) when it cannot be read.
GameData LoadGameDataAsset();

}  // namespace game
