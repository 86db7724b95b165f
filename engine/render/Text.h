#pragma once
// Text layout: runs of coloured UTF-8 text (rich-text colour tags are parsed by the UI) are put
// in bidirectional order (UAX #9, ICU), split into items that one face and one script draw,
// shaped by HarfBuzz, broken into lines at UAX #14 opportunities within a width, and aligned.
// Measuring and layout never rasterise: drawing takes the glyphs from the glyph atlas.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };
// A paragraph's base direction; Auto takes it from its first strong character.
enum class TextDirection { Auto, LeftToRight, RightToLeft };

struct TextRun {
    std::string text;
    Color color = Color::white();
};

struct TextStyle {
    float fontSize = 32;  // pixels per em
    bool bold = false;
    float lineSpacing = 1;  // times the font's line height
    float maxWidth = 0;     // wrap width in pixels; 0 keeps each line whole
    TextAnchor alignment = TextAnchor::UpperLeft;
    TextDirection direction = TextDirection::Auto;
    // Left and right alignment swap in right-to-left paragraphs (left means "start").
    bool naturalAlignment = false;
    std::string language;  // BCP 47 ("zh", "ja", "ar"); empty: DefaultTextLanguage()
};

// One glyph from the face's shaping, placed.
struct PlacedGlyph {
    int face = 0;
    unsigned id = 0;  // the face's glyph index
    Vec2 pen;         // on the baseline, from the block's top-left, y down, pixels
    float advance = 0;
    int cluster = 0;  // UTF-16 offset of its characters in the paragraph
    int piece = 0;
};

// One face, one colour, one direction, one line, in visual order.
struct TextPiece {
    int face = 0, size = 0;
    bool bold = false, rightToLeft = false;
    std::string text;  // logical order
    Color color;
    Vec2 offset;  // top-left from the block's top-left, y down, pixels
    float width = 0, height = 0;
    int line = 0;
    int firstGlyph = 0, glyphCount = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<PlacedGlyph> glyphs;
    std::vector<float> lineWidths;
    Vec2 size;  // the block: widest line by all lines
    float lineHeight = 0;
    TextStyle style;
    TextAnchor alignment = TextAnchor::UpperLeft;  // the style's, resolved by direction
    bool invalidUtf8 = false;                      // some bytes were drawn as U+FFFD
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style);
TextLayout LayoutText(std::string_view text, const TextStyle& style, Color color = Color::white());
Vec2 MeasureText(std::string_view text, const TextStyle& style);

// Where the block's top-left lands in `box` (screen pixels, origin bottom-left, y up).
Vec2 TextOrigin(const TextLayout& layout, Rect box);

// The language texts are laid out in unless their style names one (the localization layer sets
// it on every language change).
void SetDefaultTextLanguage(std::string_view language);
const std::string& DefaultTextLanguage();

}  // namespace engine
