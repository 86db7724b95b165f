#include "engine/render/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace engine {

Rect SpriteRenderer::bounds() const {
    if (!sprite) return {};
    Transform& t = transform();
    Vec3 s = t.lossyScale();
    return RenderContext::SpriteBounds(*sprite, t.position(), t.rotationZ(), {s.x, s.y});
}

void SpriteRenderer::Draw(RenderContext& context) {
    if (!sprite) return;
    Transform& t = transform();
    Vec3 s = t.lossyScale();
    context.DrawSprite(*sprite, {t.position(), t.rotationZ(), {s.x, s.y}, color, flipX, flipY, maskInteraction});
}

}  // namespace engine
