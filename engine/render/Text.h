#pragma once
// Text layout: runs of coloured UTF-8 text (rich-text colour tags are parsed by the UI) are
// split into pieces that one font face draws, wrapped at spaces (and between CJK characters)
// to a width, and aligned. Texts are shown as stored: no bidirectional reordering.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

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
};

// One face, one colour, one line.
struct TextPiece {
    int face = 0, size = 0;
    bool bold = false;
    std::string text;
    Color color;
    Vec2 offset;  // top-left from the block's top-left, y down, pixels
    float width = 0, height = 0;
    int line = 0;
};

struct TextLayout {
    std::vector<TextPiece> pieces;
    std::vector<float> lineWidths;
    Vec2 size;  // the block: widest line by all lines
    float lineHeight = 0;
    TextStyle style;
    int lineCount() const { return static_cast<int>(lineWidths.size()); }
};

TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style);
TextLayout LayoutText(std::string_view text, const TextStyle& style, Color color = Color::white());
Vec2 MeasureText(std::string_view text, const TextStyle& style);

// Where the block's top-left lands in `box` (screen pixels, origin bottom-left, y up).
Vec2 TextOrigin(const TextLayout& layout, Rect box);

}  // namespace engine
