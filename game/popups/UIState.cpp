/*
 * Exposes the log scroller to reflection and has no behaviour of its own.
 */
#include "game/popups/UIState.h"

#include "engine/reflect/Reflect.h"

namespace game {

VORN_REFLECT(UIState) { r.Field("logScroller", &UIState::logScroller); }

}  // namespace game
