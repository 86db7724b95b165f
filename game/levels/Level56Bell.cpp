/*
 * Registers the bell for reflection with the fields of Level54Computer.
 */
#include "game/levels/Level56Bell.h"

#include "engine/reflect/Reflect.h"

namespace game {

VORN_REFLECT(Level56Bell) {
    r.Base<Level54Computer>();
}

}  // namespace game
