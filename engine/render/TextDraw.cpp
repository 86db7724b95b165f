#include "engine/render/TextDraw.h"

#include <cmath>

#include "engine/render/GlyphAtlas.h"
#include "engine/render/PixmanSupport.h"
#include "engine/render/RenderDevice.h"

namespace engine {

// Glyph quads cut from the atlas, on whole pixels so outlines sample 1:1.
void RenderDevice::DrawText(const TextLayout& layout, Rect box, Color tint) {
    ++stats_.texts;
    GlyphAtlas& atlas = GlyphAtlas::Get();
    Vec2 origin = TextOrigin(layout, box);
    float left = std::round(origin.x), top = std::round(origin.y);
    QuadDraw quad;
    for (const PlacedGlyph& g : layout.glyphs) {
        const TextPiece& piece = layout.pieces[g.piece];
        const AtlasGlyph& a = atlas.Find(g.face, g.id, piece.size);
        if (!a.page) continue;
        float baseline = top - std::round(g.pen.y);
        quad.texture = a.page;
        quad.source = a.source;
        quad.dest = {left + std::round(g.pen.x) + a.left, baseline + a.top - a.source.height, a.source.width, a.source.height};
        const Color& c = piece.color;
        quad.color = a.color ? Color{1, 1, 1, c.a * tint.a} : Color{c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a};
        DrawQuad(quad);
    }
}

std::shared_ptr<const Texture> RenderTextImage(const TextLayout& layout) {
    int w = static_cast<int>(std::ceil(layout.size.x)), h = static_cast<int>(std::ceil(layout.size.y));
    if (w <= 0 || h <= 0 || layout.glyphs.empty()) return nullptr;
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h, 0);
    pixman::Image out(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4));
    GlyphAtlas& atlas = GlyphAtlas::Get();
    bool drawn = false;
    for (const PlacedGlyph& g : layout.glyphs) {
        const TextPiece& piece = layout.pieces[g.piece];
        const AtlasGlyph& a = atlas.Find(g.face, g.id, piece.size);
        if (!a.page) continue;
        auto sx = static_cast<int>(a.source.x), sy = static_cast<int>(a.source.y);
        auto gw = static_cast<int>(a.source.width), gh = static_cast<int>(a.source.height);
        pixman::Image src = pixman::Wrap(*a.page, sx, sy, gw, gh);
        pixman::Image mask;
        if (!a.color) {
            pixman_color_t c{static_cast<std::uint16_t>(piece.color.r * 65535), static_cast<std::uint16_t>(piece.color.g * 65535),
                             static_cast<std::uint16_t>(piece.color.b * 65535), 65535};
            mask = std::move(src);
            src = pixman::Image(pixman_image_create_solid_fill(&c));
        }
        int x = static_cast<int>(std::lround(g.pen.x + a.left)), y = static_cast<int>(std::lround(g.pen.y - a.top));
        pixman_image_composite32(PIXMAN_OP_OVER, src.get(), mask.get(), out.get(), 0, 0, 0, 0, x, y, gw, gh);
        drawn = true;
    }
    if (!drawn) return nullptr;
    return std::make_shared<Texture>(w, h, std::move(pixels), Texture::Alpha::Premultiplied);
}

}  // namespace engine
