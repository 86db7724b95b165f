#pragma once
// Queries on the colliders of the current World. Nearest means nearest the camera: the
// smallest world z; on equal z the object later in hierarchy order (scenes in load order, the
// surviving scene last; a child after its parent; later siblings after earlier ones), which is
// the one drawn on top when sorting orders are equal.
#include <cstddef>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Collider2D;

class Physics2D {
public:
    // The nearest collider containing the world point, or null.
    static Collider2D* OverlapPoint(Vec2 point);
    // Every collider containing the point, nearest first.
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point);
    // Queries see colliders where they were at the last sync; this moves them to their
    // transforms now. The frame syncs before its overlap pass, the pointer before a press.
    static void SyncTransforms();
    // The frame's pass (run by the World's physics hook): sync, find overlaps, send trigger hooks.
    static void Simulate();
    static std::size_t colliderCount();
};

}  // namespace engine
