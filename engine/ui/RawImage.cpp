/*
 * Draws the part of a texture picked by uvRect. uvRect counts from the bottom and pixel rectangles
 * from the top, so SetSprite and Draw must flip y in matching ways.
 */
#include "engine/ui/RawImage.h"

namespace engine::ui {

void RawImage::SetSprite(const Sprite& sprite) {
    texture = sprite.texturePtr();
    auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    Rect r = sprite.rect();
    // In a texture 100 pixels high, y 10 with height 30 becomes 0.6 and 0.3, which Draw turns back
    // into 10 and 30.
    uvRect = {r.x / w, 1 - (r.y + r.height) / h, r.width / w, r.height / h};
}

void RawImage::Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) {
    QuadDraw draw = quad.ToQuadDraw();
    draw.color = DrawColor(groupAlpha);
    if (draw.color.a <= 0) return;
    if (texture) {
        auto w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
        draw.texture = texture.get();
        draw.source = {uvRect.x * w, (1 - uvRect.y - uvRect.height) * h, uvRect.width * w, uvRect.height * h};
    }
    device.DrawQuad(draw);
}

}  // namespace engine::ui
