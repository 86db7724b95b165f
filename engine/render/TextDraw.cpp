#include "engine/render/TextDraw.h"

#include <algorithm>
#include <cmath>
#include <vector>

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
    GlyphAtlas& atlas = GlyphAtlas::Get();
    struct Placed {
        const AtlasGlyph* glyph;
        Color color;
        int x, y;  // top-left, y down
    };
    std::vector<Placed> placed;
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const PlacedGlyph& g : layout.glyphs) {
        const TextPiece& piece = layout.pieces[g.piece];
        const AtlasGlyph& a = atlas.Find(g.face, g.id, piece.size);
        if (!a.page) continue;
        Placed p{&a, piece.color, static_cast<int>(std::lround(g.pen.x + a.left)), static_cast<int>(std::lround(g.pen.y - a.top))};
        int right = p.x + static_cast<int>(a.source.width), bottom = p.y + static_cast<int>(a.source.height);
        if (placed.empty()) x0 = p.x, y0 = p.y, x1 = right, y1 = bottom;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, right), y1 = std::max(y1, bottom);
        placed.push_back(p);
    }
    if (placed.empty()) return nullptr;
    int w = x1 - x0, h = y1 - y0;
    std::vector<Pixel> pixels(static_cast<std::size_t>(w) * h, 0);
    pixman::Image out(pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, pixels.data(), w * 4));
    for (const Placed& p : placed) {
        const AtlasGlyph& a = *p.glyph;
        auto gw = static_cast<int>(a.source.width), gh = static_cast<int>(a.source.height);
        pixman::Image src = pixman::Wrap(*a.page, static_cast<int>(a.source.x), static_cast<int>(a.source.y), gw, gh);
        pixman::Image mask;
        if (!a.color) {  // coverage of the run colour
            auto wide = [](float v) { return static_cast<std::uint16_t>(std::lround(std::clamp(v, 0.f, 1.f) * 65535)); };
            pixman_color_t c{wide(p.color.r), wide(p.color.g), wide(p.color.b), 65535};
            mask = std::move(src);
            src = pixman::Image(pixman_image_create_solid_fill(&c));
        }
        pixman_image_composite32(PIXMAN_OP_OVER, src.get(), mask.get(), out.get(), 0, 0, 0, 0, p.x - x0, p.y - y0, gw, gh);
    }
    return std::make_shared<Texture>(w, h, std::move(pixels), Texture::Alpha::Premultiplied);
}

}  // namespace engine
