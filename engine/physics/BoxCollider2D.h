#pragma once
// A rectangle of `size` centred on the collider's offset.
#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    Vec2 size{1, 1};

    void Shapes(Vec2 scale, std::vector<Shape2D>& out) const override;
    ShapeKey shapeKey() const override { return {size.x, size.y, 0}; }
};

}  // namespace engine
