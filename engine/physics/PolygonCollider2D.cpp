/*
 * Turns the outlines into triangles, which are convex as the physics world needs, and hands them
 * out with offset and scale applied. The triangles are cached unscaled, so a change of scale or
 * offset needs no new cut.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"

namespace engine {
namespace reflect {

// Paths are read as a list of outlines, each a list of points: [[[0, 0], [1, 0], [0, 1]], ...].
template <>
struct Codec<PolygonPaths> {
    static bool Read(const Value& v, PolygonPaths& out) {
        std::vector<std::vector<Vec2>> list;
        // A value of the wrong form returns before Assign, so the existing paths stay as they
        // were.
        if (!Codec<std::vector<std::vector<Vec2>>>::Read(v, list)) return false;
        out.Assign(std::move(list));
        return true;
    }
};

}  // namespace reflect

PolygonCollider2D::PolygonCollider2D()
    : paths(std::vector<std::vector<Vec2>>{
          {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}}}) {}

void PolygonCollider2D::Shapes(Vec2 scale, std::vector<Shape2D>& out) const {
    // Cuts again only when the paths' version has changed, so the warning about a crossing path is
    // logged once per change, not on each call.
    if (cutVersion_ != paths.version()) {
        cutVersion_ = paths.version();
        triangles_.clear();
        for (int i = 0; i < paths.count(); ++i)
            if (!Triangulate(paths.Get(i), triangles_))
                log::Warning("PolygonCollider2D on '" + gameObject().Path() + "': path " +
                             std::to_string(i) + " crosses itself; only part of it collides");
    }
    for (const Triangle& t : triangles_)
        out.push_back(ScaledPolygon({t[0], t[1], t[2]}, offset, scale));
}

VORN_REFLECT(PolygonCollider2D) {
    r.Base<Collider2D>();
    r.Field("paths", &PolygonCollider2D::paths);
}

}  // namespace engine
