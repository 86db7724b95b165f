/*
 * Registers the component's two fields for reflection; it has no behaviour.
 */
#include "game/mechanics/LevelObjectID.h"

#include "engine/reflect/Reflect.h"

namespace game {

VORN_REFLECT(LevelObjectID) {
    r.Field("WordIDs", &LevelObjectID::WordIDs);
    r.Field("objectID", &LevelObjectID::objectID);
}

}  // namespace game
