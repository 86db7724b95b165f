#pragma once
// Splits a simple outline into triangles by ear clipping, so concave polygon colliders become
// convex pieces the physics library accepts.
#include <array>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

using Triangle = std::array<Vec2, 3>;

// Appends counter-clockwise triangles covering `outline` (either winding; a repeated closing
// point is allowed). Returns false when the outline crosses itself: the triangles then cover
// only what could be cut, and may not match the outline.
bool Triangulate(const std::vector<Vec2>& outline, std::vector<Triangle>& out);

}  // namespace engine
