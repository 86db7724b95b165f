/*
 * Find packs face, glyph and size into one key and returns the cached entry, or has the glyph
 * rasterised with FreeType and copied into a page. Outline glyphs become white coverage, while
 * colour glyphs are scaled from a strike with pixman, and a page holds one kind only. Entries
 * point into the page textures, so the map and the pages are emptied together.
 */
#include "engine/render/GlyphAtlas.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/PixmanSupport.h"

namespace engine {
namespace {

constexpr int kPadding = 1;  // clear texels between glyphs, so bilinear edges stay clean
constexpr std::size_t kMaxPages = 16;  // 64 MB; then the atlas starts over

struct Bitmap {
    int width = 0, height = 0;
    float left = 0, top = 0;
    std::vector<Pixel> pixels;  // premultiplied
    bool color = false;
};

// Coverage as white at that alpha.
Bitmap FromGray(const FT_GlyphSlot slot) {
    const FT_Bitmap& b = slot->bitmap;
    Bitmap out{static_cast<int>(b.width), static_cast<int>(b.rows), static_cast<float>(slot->bitmap_left),
               static_cast<float>(slot->bitmap_top), {}, false};
    out.pixels.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) {
            // The pitch is the byte step between rows and may exceed the width, so rows are found
            // by pitch rather than by width.
            Pixel a = b.buffer[static_cast<std::ptrdiff_t>(y) * b.pitch + x];
            // All four channels carry the coverage because white premultiplied by alpha equals
            // alpha: coverage 0x80 gives 0x80808080.
            out.pixels[static_cast<std::size_t>(y) * out.width + x] = (a << 24) | (a << 16) | (a << 8) | a;
        }
    return out;
}

// A BGRA strike bitmap (premultiplied) scaled by `scale`: halved while far too big, then bilinear.
Bitmap FromColor(const FT_GlyphSlot slot, float scale) {
    const FT_Bitmap& b = slot->bitmap;
    int w = static_cast<int>(b.width), h = static_cast<int>(b.rows);
    std::vector<Pixel> strike(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = b.buffer + static_cast<std::ptrdiff_t>(y) * b.pitch + static_cast<std::ptrdiff_t>(x) * 4;
            // FreeType stores the bytes as B, G, R, A; shifting them builds the ARGB word that
            // pixman's a8r8g8b8 expects, whatever the machine's byte order.
            strike[static_cast<std::size_t>(y) * w + x] =
                (Pixel(p[3]) << 24) | (Pixel(p[2]) << 16) | (Pixel(p[1]) << 8) | Pixel(p[0]);
        }
    Bitmap out;
    out.color = true;
    // At least one texel each way, so a tiny scale cannot give an empty image.
    out.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(w) * scale)));
    out.height = std::max(1, static_cast<int>(std::lround(static_cast<float>(h) * scale)));
    out.left = static_cast<float>(slot->bitmap_left) * scale;
    out.top = static_cast<float>(slot->bitmap_top) * scale;
    out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
    Texture full(w, h, std::move(strike), Texture::Alpha::Premultiplied);
    // Bilinear filtering reads only four texels, so a large reduction would skip some. From 128 to
    // 20 texels the loop goes 128, 64, 32 and stops, as 32 is not above 40.
    const Texture* level = &full;
    while (level->width() > 2 * out.width && level->height() > 2 * out.height) level = &level->Half();
    pixman::Image src = pixman::Wrap(*level, 0, 0, level->width(), level->height());
    // The image draws straight into out.pixels, so that vector must not be resized from here on;
    // the stride is in bytes.
    pixman::Image dst(pixman_image_create_bits(PIXMAN_a8r8g8b8, out.width, out.height, out.pixels.data(), out.width * 4));
    // Pixman's transform maps destination to source, hence source over destination: 32 texels onto
    // 20 pixels step by 1.6.
    double sx = static_cast<double>(level->width()) / out.width, sy = static_cast<double>(level->height()) / out.height;
    pixman_transform_t t{{{pixman_double_to_fixed(sx), 0, 0}, {0, pixman_double_to_fixed(sy), 0}, {0, 0, pixman_fixed_1}}};
    pixman_image_set_transform(src.get(), &t);
    pixman_image_set_filter(src.get(), PIXMAN_FILTER_BILINEAR, nullptr, 0);
    // Samples past the border repeat the edge texel instead of blending with transparent black,
    // which would fade the rim.
    pixman_image_set_repeat(src.get(), PIXMAN_REPEAT_PAD);
    pixman_image_composite32(PIXMAN_OP_SRC, src.get(), nullptr, dst.get(), 0, 0, 0, 0, 0, 0, out.width, out.height);
    return out;
}

// Returns an empty Bitmap for a failure or a glyph without ink, which Store turns into an entry
// with no page. The slot is converted at once because the next load on the face overwrites it.
Bitmap Rasterise(int face, unsigned glyph, int size) {
    FontLibrary& fonts = FontLibrary::Get();
    auto ft = static_cast<FT_Face>(fonts.Outline(face));
    if (!ft) return {};
    if (fonts.isColor(face) && ft->num_fixed_sizes > 0) {
        if (FT_Select_Size(ft, 0) != 0 || FT_Load_Glyph(ft, glyph, FT_LOAD_COLOR | FT_LOAD_RENDER) != 0) return {};
        if (ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_BGRA || ft->glyph->bitmap.width == 0) return {};
        // The strike has a fixed size, so the scale is wanted over actual pixels per em: 20 from a
        // strike of 100 gives 0.2.
        return FromColor(ft->glyph, static_cast<float>(size) / static_cast<float>(ft->size->metrics.y_ppem));
    }
    if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(size)) != 0 ||
        FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return {};
    if (ft->glyph->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || ft->glyph->bitmap.width == 0) return {};
    return FromGray(ft->glyph);
}

struct Page {
    std::unique_ptr<Texture> texture;
    bool color = false;
    int shelfY = 0, shelfHeight = 0, cursorX = 0;

    // Room for w x h, packed in shelves; false when the page is full.
    bool Place(int w, int h, int& x, int& y) {
        // A glyph that would cross the right edge opens a new shelf below the tallest one so far.
        // With the cursor at 1010 and a shelf 20 high, a width of 16 reaches 1026, so it goes to x
        // 0, y + 20.
        if (cursorX + w > GlyphAtlas::kPageSize) {
            shelfY += shelfHeight;
            shelfHeight = 0;
            cursorX = 0;
        }
        if (shelfY + h > GlyphAtlas::kPageSize || w > GlyphAtlas::kPageSize) return false;
        x = cursorX, y = shelfY;
        cursorX += w;
        // The open shelf may still grow, since nothing lies beneath it yet.
        shelfHeight = std::max(shelfHeight, h);
        return true;
    }
};

}  // namespace

struct GlyphAtlas::Impl {
    std::vector<Page> pages;
    std::unordered_map<std::uint64_t, AtlasGlyph> glyphs;

    AtlasGlyph Store(const Bitmap& b) {
        AtlasGlyph g;
        if (b.pixels.empty()) return g;
        // Padding is reserved to the right and below but not written, so it keeps the page's
        // initial transparent zero.
        int w = b.width + kPadding, h = b.height + kPadding, x = 0, y = 0;
        Page* page = nullptr;
        // The colour test comes first, so Place never moves the cursor of a page of the other
        // kind.
        for (Page& p : pages)
            if (p.color == b.color && p.Place(w, h, x, y)) {
                page = &p;
                break;
            }
        if (!page) {
            if (pages.size() >= kMaxPages) {
                // Glyphs handed out before stay valid until the next Find, which is all a draw needs.
                glyphs.clear();
                pages.clear();
            }
            // Growing the vector moves the Page objects but not their textures, which are held by
            // pointer, so the page pointers in earlier entries stay good.
            pages.push_back({std::make_unique<Texture>(kPageSize, kPageSize, Pixel{0}), b.color});
            page = &pages.back();
            // With padding, the largest glyph that fits is 1023 texels each way.
            if (!page->Place(w, h, x, y)) return g;  // bigger than a page
        }
        page->texture->Write(x, y, b.width, b.height, b.pixels.data());
        g.page = page->texture.get();
        g.source = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(b.width), static_cast<float>(b.height)};
        g.left = b.left;
        g.top = b.top;
        g.color = b.color;
        return g;
    }
};

GlyphAtlas& GlyphAtlas::Get() {
    static std::unique_ptr<GlyphAtlas> atlas(new GlyphAtlas());
    return *atlas;
}

GlyphAtlas::GlyphAtlas() : impl_(std::make_unique<Impl>()) {}
// Defined here, where Impl is complete, as unique_ptr needs to delete it.
GlyphAtlas::~GlyphAtlas() = default;

const AtlasGlyph& GlyphAtlas::Find(int face, unsigned glyph, int size) {
    // Face takes the top 16 bits, size the next 16 and glyph the low 32: face 2, size 24, glyph 5
    // gives 0x0002001800000005. Faces and sizes must fit 16 bits to stay distinct.
    std::uint64_t key = (std::uint64_t(face & 0xFFFF) << 48) | (std::uint64_t(size & 0xFFFF) << 32) | glyph;
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return it->second;
    // Store runs before the insertion, so if it empties a full atlas the new entry lands in the
    // fresh map. Empty results are cached too and not rasterised again.
    return impl_->glyphs.emplace(key, impl_->Store(Rasterise(face, glyph, size))).first->second;
}

std::size_t GlyphAtlas::glyphCount() const { return impl_->glyphs.size(); }
int GlyphAtlas::pageCount() const { return static_cast<int>(impl_->pages.size()); }

// Every AtlasGlyph reference and page pointer handed out before is dangling after this.
void GlyphAtlas::Clear() {
    impl_->glyphs.clear();
    impl_->pages.clear();
}

}  // namespace engine
