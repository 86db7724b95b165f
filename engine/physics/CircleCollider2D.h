#pragma once
// A circle of `radius` around the collider's offset; under uneven scale it takes the larger axis.
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    float radius = 0.5f;

    void Shapes(Vec2 scale, std::vector<Shape2D>& out) const override;
    ShapeKey shapeKey() const override { return {radius, 0, 0}; }
};

}  // namespace engine
