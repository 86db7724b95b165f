/*
 * Turns transforms and local outlines into the plain geometry a body needs. The scale goes into
 * the points, and the pose supplies only rotation and translation afterwards.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/Transform.h"

namespace engine {

bool SameKey(const ShapeKey& x, const ShapeKey& y) {
    // Bitwise, so a NaN size is not rebuilt every frame.
    return std::bit_cast<unsigned>(x.a) == std::bit_cast<unsigned>(y.a) &&
           std::bit_cast<unsigned>(x.b) == std::bit_cast<unsigned>(y.b) && x.version == y.version;
}

Shape2D ScaledPolygon(std::vector<Vec2> points, Vec2 offset, Vec2 scale) {
    for (Vec2& p : points) p = {(p.x + offset.x) * scale.x, (p.y + offset.y) * scale.y};
    // A mirror on one axis flips the winding, so the order is turned back; scale (-1, -1) is a
    // half turn and needs no reversal.
    if (scale.x * scale.y < 0) std::reverse(points.begin(), points.end());
    return {std::move(points), {}, 0};
}

BodyPose PoseOf(const Transform& t) {
    Vec3 p = t.position();
    Vec3 s = t.lossyScale();
    return {{p.x, p.y}, t.rotationZ() * kDeg2Rad, {s.x, s.y}};
}

// Expects a point that is already scaled: pose.scale is not applied here. At 90 degrees (1, 0)
// becomes position + (0, 1).
Vec2 ToWorld(const BodyPose& pose, Vec2 q) {
    float c = std::cos(pose.angleRadians), s = std::sin(pose.angleRadians);
    return {pose.position.x + c * q.x - s * q.y, pose.position.y + s * q.x + c * q.y};
}

}  // namespace engine
