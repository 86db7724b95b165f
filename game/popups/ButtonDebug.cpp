/*
 * Switches its own object on or off once, at Start, from a toolkit constant.
 */
#include "game/popups/ButtonDebug.h"

#include "engine/reflect/Reflect.h"
#include "toolkit/common/VornCommonConst.h"

namespace game {

void ButtonDebug::Start() { gameObject().SetActive(!VornToolKit::VornCommonConst::DisableInGameDebug); }

VORN_REFLECT(ButtonDebug) {}

}  // namespace game
