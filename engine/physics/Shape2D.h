#pragma once
// A collider's geometry, free of the physics library's types: convex pieces in the collider's
// body frame, and the body pose taken from a transform.
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Transform;

// A convex polygon (3 to 8 points, counter-clockwise) or, when radius > 0, a circle.
struct Shape2D {
    std::vector<Vec2> points;
    Vec2 center;
    float radius = 0;

    bool isCircle() const { return radius > 0; }
};

// A convex local outline moved by `offset` and scaled, kept counter-clockwise under mirroring.
Shape2D ScaledPolygon(std::vector<Vec2> local, Vec2 offset, Vec2 scale);

// What a collider's shape was built from; when it changes the shape is rebuilt.
struct ShapeKey {
    float a = 0, b = 0;
    unsigned version = 0;
};
bool SameKey(const ShapeKey& x, const ShapeKey& y);

// World position and angle of a body; scale is baked into its shapes.
struct BodyPose {
    Vec2 position;
    float angleRadians = 0;
    Vec2 scale{1, 1};
};
BodyPose PoseOf(const Transform& t);
Vec2 ToWorld(const BodyPose& pose, Vec2 bodyPoint);

}  // namespace engine
