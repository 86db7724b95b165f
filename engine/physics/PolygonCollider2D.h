#pragma once
// One or more outlines, each filled (overlapping outlines add up; an inner outline is not a
// hole). Outlines may be concave, in either winding; they are cut into triangles. A new
// collider has one path: the unit square.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PolygonPaths.h"
#include "engine/physics/Triangulate.h"

namespace engine {

class PolygonCollider2D final : public Collider2D {
public:
    PolygonCollider2D();

    PolygonPaths paths;

    int pathCount() const { return paths.count(); }
    void SetPathCount(int count) { paths.SetCount(count); }
    void SetPath(int index, std::vector<Vec2> points) { paths.Set(index, std::move(points)); }
    const std::vector<Vec2>& GetPath(int index) const { return paths.Get(index); }

    void Shapes(Vec2 scale, std::vector<Shape2D>& out) const override;
    ShapeKey shapeKey() const override { return {0, 0, paths.version()}; }

private:
    // Triangles of the current paths, cut again when their version moves on.
    mutable std::vector<Triangle> triangles_;
    mutable unsigned cutVersion_ = ~0u;
};

}  // namespace engine
