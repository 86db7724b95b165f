#pragma once
// The font service: Noto faces found through fontconfig and opened with FreeType, shaped with
// HarfBuzz. For each character the faces are tried in order (Latin/Cyrillic/Vietnamese, Arabic,
// the CJK face of the text's language, colour emoji), then any installed face fontconfig offers
// for it. Regular and bold text have faces of their own. Main thread only.
#include <memory>
#include <string>
#include <string_view>

struct hb_font_t;

namespace engine {

struct FontMetrics {
    float ascent = 0, height = 0, lineSkip = 0;  // pixels
};

// Which CJK face draws Han characters: glyph forms differ between the regions.
enum class CjkVariant { Japanese, SimplifiedChinese, TraditionalChinese, Korean };
// From a BCP 47 tag ("zh", "zh-TW", "ja", "ko-KR"); Japanese for anything else.
CjkVariant CjkVariantFor(std::string_view language);

class FontLibrary {
public:
    // The process's library, opened on first use.
    static FontLibrary& Get();
    ~FontLibrary();

    bool available() const;
    int faceCount() const;
    const std::string& family(int face) const;
    bool isColor(int face) const;
    bool isBold(int face) const;
    int emojiFace() const;  // -1 when Noto Color Emoji is missing
    // The regular or bold Latin face: line metrics and the missing-glyph box come from it.
    int primaryFace(bool bold) const;
    bool HasGlyph(int face, char32_t cp) const;
    // The face that draws cp in that weight and CJK variant; -1 when none does (logged once).
    int FaceFor(char32_t cp, bool bold = false, CjkVariant cjk = CjkVariant::Japanese);

    // Line metrics at `size` pixels per em.
    FontMetrics Metrics(int face, float size);
    // Pixels per font unit at `size` pixels per em.
    float Scale(int face, float size);
    // Shapes in font units; null when the face cannot be opened.
    hb_font_t* Shaper(int face);
    // The FreeType face (an FT_Face) for rasterising; null when it cannot be opened.
    void* Outline(int face);

private:
    FontLibrary();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
