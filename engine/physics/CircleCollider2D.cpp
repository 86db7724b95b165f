/*
 * Gives the circle as one shape with a centre and no corner points; radius 0.5 under scale {2, -3}
 * becomes 1.5, since signs are ignored.
 */
#include "engine/physics/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/reflect/Reflect.h"

namespace engine {

void CircleCollider2D::Shapes(Vec2 scale, std::vector<Shape2D>& out) const {
    float r = radius * std::max(std::fabs(scale.x), std::fabs(scale.y));
    if (!(r > 0)) return;  // no area (also NaN)
    out.push_back({{}, {offset.x * scale.x, offset.y * scale.y}, r});
}

VORN_REFLECT(CircleCollider2D) {
    r.Base<Collider2D>();
    r.Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
