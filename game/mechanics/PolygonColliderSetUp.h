#pragma once
// A polygon collider's outline, captured while a level is edited: one per pose of a PoseObject.
#include <vector>

#include "engine/core/Math.h"

namespace game {

struct PolygonPath {
    std::vector<engine::Vec2> _Path;
};

struct PolygonColliderSetUp {
    int pathCount = 0;
    std::vector<PolygonPath> ListPath;
};

}  // namespace game
