#pragma once
// Base of the 2D colliders. A collider is in the physics world while it is enabled on an object
// active in the hierarchy. Its transform moves it (world position, rotation about z, scale);
// the frame syncs it before looking for overlaps, and so does a press before hit-testing. Its
// tag is its object's tag ("Slot", "Player").
//
// Trigger hooks: a trigger collider overlapping any other collider (not on the same object)
// sends OnTriggerEnter2D once, OnTriggerStay2D each later frame, OnTriggerExit2D when they part
// or, at that moment, when either collider is disabled, deactivated or destroyed. Each hook goes
// to the active and enabled behaviours of both objects, with the other side's collider; an
// object being switched off or destroyed is no longer active, so only the other side hears.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class Collider2D : public Behaviour {
public:
    bool isTrigger = false;
    Vec2 offset;  // in the object's local space, scaled with it

    // World-space box around the collider under its transform as it is now.
    Rect bounds() const;

    // The collider's convex pieces in its body frame: the local shape plus offset, scaled.
    virtual void Shapes(Vec2 scale, std::vector<Shape2D>& out) const = 0;
    virtual ShapeKey shapeKey() const = 0;

    void OnEnable() final;
    void OnDisable() final;

private:
    friend class PhysicsWorld;
    int slot_ = -1;  // entry in the physics world while in it
};

}  // namespace engine
