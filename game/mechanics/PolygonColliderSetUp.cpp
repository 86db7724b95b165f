/*
 * Registers both structs for reflection, including the point lists nested inside an outline.
 */
#include "game/mechanics/PolygonColliderSetUp.h"

#include "engine/reflect/Reflect.h"

namespace game {

VORN_REFLECT(PolygonPath) {
    r.Field("_Path", &PolygonPath::_Path);
}

VORN_REFLECT(PolygonColliderSetUp) {
    r.Field("pathCount", &PolygonColliderSetUp::pathCount);
    r.Field("ListPath", &PolygonColliderSetUp::ListPath);
}

}  // namespace game
