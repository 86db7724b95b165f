#pragma once
// Glyphs rasterised once per face, glyph and pixel size into texture pages: white coverage for
// outline faces (a tint colours them), colours for emoji, scaled from their bitmap strike. Texts
// are drawn as quads cut from the pages. Main thread only.
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

struct AtlasGlyph {
    const Texture* page = nullptr;  // null: nothing to draw (a space)
    Rect source;                    // texels of the page, origin top-left
    float left = 0, top = 0;        // bitmap's top-left from the pen, pixels, y up
    bool color = false;
};

class GlyphAtlas {
public:
    static constexpr int kPageSize = 1024;

    static GlyphAtlas& Get();
    ~GlyphAtlas();

    // The glyph at `size` pixels per em, rasterised on first use. Valid until the next Find: a
    // full atlas starts over.
    const AtlasGlyph& Find(int face, unsigned glyph, int size);
    std::size_t glyphCount() const;
    int pageCount() const;
    void Clear();

private:
    GlyphAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
