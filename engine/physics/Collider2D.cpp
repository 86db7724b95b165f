/*
 * Enters a collider into the physics world while it is enabled, and computes its world box from
 * its own shapes and current transform, without waiting for a sync.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/Reflect.h"

namespace engine {

void Collider2D::OnEnable() {
    PhysicsWorld::Current().Add(*this);
}

void Collider2D::OnDisable() {
    // Uses Find, not Current, so that disabling a collider never creates a world.
    if (PhysicsWorld* world = PhysicsWorld::Find()) world->Remove(*this);
}

Rect Collider2D::bounds() const {
    BodyPose pose = PoseOf(transform());
    std::vector<Shape2D> shapes;
    Shapes(pose.scale, shapes);
    constexpr float inf = std::numeric_limits<float>::infinity();
    float x0 = inf, y0 = inf, x1 = -inf, y1 = -inf;
    auto grow = [&](Vec2 p, float r) {
        x0 = std::min(x0, p.x - r);
        y0 = std::min(y0, p.y - r);
        x1 = std::max(x1, p.x + r);
        y1 = std::max(y1, p.y + r);
    };
    for (const Shape2D& s : shapes) {
        // Rotation moves only a circle's centre, so the radius widens the box equally on each
        // side.
        if (s.isCircle()) grow(ToWorld(pose, s.center), s.radius);
        for (Vec2 p : s.points) grow(ToWorld(pose, p), 0);
    }
    // With no shapes the box is still inverted (inf > -inf), so an empty one at the position is
    // returned.
    if (x0 > x1) return {pose.position.x, pose.position.y, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

VORN_REFLECT(Collider2D) {
    r.Field("isTrigger", &Collider2D::isTrigger);
    r.Field("offset", &Collider2D::offset);
}

}  // namespace engine
