#include "engine/render/SpriteMask.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/render/RenderContext.h"

namespace engine {

Rect SpriteMask::bounds() const {
    Transform& t = transform();
    Vec3 s = t.lossyScale();
    if (sprite) return RenderContext::SpriteBounds(*sprite, t.position(), t.rotationZ(), {s.x, s.y});
    Vec3 p = t.position();
    float w = size.x * std::fabs(s.x), h = size.y * std::fabs(s.y);
    return {p.x - w / 2, p.y - h / 2, w, h};
}

}  // namespace engine
