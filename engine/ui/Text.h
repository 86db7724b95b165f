#pragma once
// A text label: shaped and laid out by the render text engine (fallback across scripts,
// bidirectional order, line breaks), wrapped to the rectangle's width or left whole, aligned in
// the rectangle, clipped to it unless vertical overflow is allowed, optionally shrunk or grown to
// fit (best fit), with rich-text colour tags. Runs take the text colour; tagged runs take the
// tag's colour with the text's alpha. Invalid UTF-8 draws U+FFFD and is logged once per label.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Text.h"
#include "engine/text/Enum.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

enum class HorizontalWrapMode : std::uint8_t { Wrap, Overflow };
enum class VerticalWrapMode : std::uint8_t { Truncate, Overflow };
enum class FontStyle : std::uint8_t { Normal, Bold };

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1}; }

    std::string text;
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    bool supportRichText = true;
    // BCP 47 tag choosing CJK glyph forms and line-break rules; empty: the current language.
    std::string language;
    TextDirection direction = TextDirection::Auto;
    // Left/right alignment follows the paragraph direction (swaps in right-to-left text).
    bool naturalAlignment = false;

    // The runs drawn, in the text colour (tags parsed when rich text is on).
    std::vector<TextRun> Runs() const;
    // Canvas units the text needs at fontSize, wrapped to the rectangle's width when wrapping.
    Vec2 PreferredSize() const;
    // The font size of the last draw: fontSize, or best fit's choice.
    int drawnFontSize() const { return drawnSize_; }

    // Whether `content` (with this label's settings) fits its rectangle at fontSize, or at best
    // fit's smallest size; only wrapped widths and truncated heights bind. `language` empty: the
    // label's own.
    bool Fits(std::string_view content, std::string_view language = {}) const;

    void Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) override;

private:
    struct Key {
        Color color;
        float pixelScale = 0, width = 0, height = 0;
        int fontSize = 0, minSize = 0, maxSize = 0;
        float lineSpacing = 0;
        TextAnchor alignment = TextAnchor::UpperLeft;
        bool wrap = false, bestFit = false, rich = false, bold = false, natural = false;
        TextDirection direction = TextDirection::Auto;
        std::string language;
        bool operator==(const Key&) const = default;
    };
    std::vector<TextRun> RunsOf(std::string_view content) const;
    TextStyle StyleAt(int size, float pixelScale, float width, std::string_view language) const;
    bool FitsAt(const std::vector<TextRun>& runs, int size, float pixelScale, Rect box, std::string_view language) const;
    int BestFit(const std::vector<TextRun>& runs, float pixelScale, Rect box) const;

    Key key_;
    std::string cachedText_;
    bool cached_ = false;
    TextLayout layout_;
    int drawnSize_ = 0;
    bool warnedUtf8_ = false;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::HorizontalWrapMode> {
    using E = engine::ui::HorizontalWrapMode;
    static constexpr engine::EnumMember<E> members[] = {{E::Wrap, "Wrap"}, {E::Overflow, "Overflow"}};
};
template <>
struct engine::EnumNames<engine::ui::VerticalWrapMode> {
    using E = engine::ui::VerticalWrapMode;
    static constexpr engine::EnumMember<E> members[] = {{E::Truncate, "Truncate"}, {E::Overflow, "Overflow"}};
};
template <>
struct engine::EnumNames<engine::TextDirection> {
    using E = engine::TextDirection;
    static constexpr engine::EnumMember<E> members[] = {
        {E::Auto, "Auto"}, {E::LeftToRight, "LeftToRight"}, {E::RightToLeft, "RightToLeft"}};
};
template <>
struct engine::EnumNames<engine::ui::FontStyle> {
    using E = engine::ui::FontStyle;
    static constexpr engine::EnumMember<E> members[] = {{E::Normal, "Normal"}, {E::Bold, "Bold"}};
};
