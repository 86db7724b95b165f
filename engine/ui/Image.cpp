/*
 * Draws a sprite or a solid rectangle in the graphic's colour. Draw settles the colour, the area
 * and the sprite's source in turn, then submits one quad, or one for each piece from FillPieces.
 */
#include "engine/ui/Image.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
constexpr float kReferencePixelsPerUnit = 100;

// The centred part of `quad` with the sprite's proportions.
Rect KeepAspect(const UiQuad& quad, const Sprite& sprite) {
    float w = quad.width(), h = quad.height();
    Rect src = sprite.rect();
    if (w <= 0 || h <= 0 || src.width <= 0 || src.height <= 0) return {0, 0, 1, 1};
    float aspect = src.width / src.height;
    // A quad too wide for the sprite is narrowed, otherwise its height is cut: a square sprite in
    // 200 by 100 gets part 0.5, spanning x 0.25 to 0.75.
    if (w / h > aspect) {
        float part = h * aspect / w;
        return {(1 - part) / 2, 0, part, 1};
    }
    float part = w / aspect / h;
    return {0, (1 - part) / 2, 1, part};
}
}  // namespace

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite || !rt) return;
    // A sprite 32 pixels wide at 16 pixels per unit gets scale 6.25 and so width 200.
    float scale = kReferencePixelsPerUnit / sprite->pixelsPerUnit();
    rt->anchorMax = rt->anchorMin;
    rt->sizeDelta = {sprite->rect().width * scale, sprite->rect().height * scale};
    rt->Apply();
}

void Image::Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) {
    Color c = DrawColor(groupAlpha);
    if (c.a <= 0) return;
    UiQuad area = preserveAspect && sprite ? quad.Part(KeepAspect(quad, *sprite)) : quad;
    QuadDraw draw = area.ToQuadDraw();
    draw.color = c;
    if (sprite) {
        draw.texture = &sprite->texture();
        draw.source = sprite->rect();
    }
    if (type == ImageType::Simple) {
        device.DrawQuad(draw);
        return;
    }
    // pieces_ is a member so its storage is reused between draws; at fill 0 it comes back empty
    // and nothing is drawn.
    FillPieces(fillMethod, fillOrigin, fillClockwise, fillAmount, pieces_);
    for (const Rect& piece : pieces_) {
        draw.fill = piece;
        device.DrawQuad(draw);
    }
}

}  // namespace engine::ui
