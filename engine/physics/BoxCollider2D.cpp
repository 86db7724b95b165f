/*
 * Gives the box as one counter-clockwise polygon around the offset; size {2, 1} puts its corners
 * at x ±1, y ±0.5 before scaling.
 */
#include "engine/physics/BoxCollider2D.h"

#include "engine/reflect/Reflect.h"

namespace engine {

void BoxCollider2D::Shapes(Vec2 scale, std::vector<Shape2D>& out) const {
    float hx = size.x / 2, hy = size.y / 2;
    out.push_back(ScaledPolygon({{-hx, -hy}, {hx, -hy}, {hx, hy}, {-hx, hy}}, offset, scale));
}

VORN_REFLECT(BoxCollider2D) {
    r.Base<Collider2D>();
    r.Field("size", &BoxCollider2D::size);
}

}  // namespace engine
