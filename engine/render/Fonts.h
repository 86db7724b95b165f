#pragma once
// The font service: Noto faces found through fontconfig, tried in order for each character
// (Latin/Cyrillic/Vietnamese, Arabic, CJK, colour emoji), then any installed face fontconfig
// offers for it. Strings are rendered white with SDL_ttf and cached as textures, so a text
// drawn every frame costs one lookup. Main thread only.
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace engine {

struct FontMetrics {
    float ascent = 0, height = 0, lineSkip = 0;  // pixels
};

class FontLibrary {
public:
    // Colour (bitmap) faces have one strike: they render at this size and are scaled to fit.
    static constexpr int kColorStrike = 109;

    // The process's library, opened on first use.
    static FontLibrary& Get();
    ~FontLibrary();

    bool available() const;
    int faceCount() const;
    const std::string& family(int face) const;
    bool isColor(int face) const;
    int emojiFace() const;  // -1 when Noto Color Emoji is missing
    bool HasGlyph(int face, char32_t cp) const;
    // The face that draws cp; -1 when none does.
    int FaceFor(char32_t cp);

    // Metrics, widths and renders at `size` pixels. A colour face is measured at `size` but
    // renders at kColorStrike; scale its texture by size / kColorStrike.
    FontMetrics Metrics(int face, int size, bool bold);
    float Measure(int face, int size, bool bold, std::string_view text);
    // White glyphs on transparent (colour faces keep their colours); null when it cannot render.
    std::shared_ptr<const Texture> Render(int face, int size, bool bold, std::string_view text);

    std::size_t cachedStrings() const;
    void ClearCaches();

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
