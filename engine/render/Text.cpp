#include "engine/render/Text.h"

#include <hb.h>
#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/ustring.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/core/Log.h"
#include "engine/render/Fonts.h"

namespace engine {
namespace {

std::string& DefaultLanguage() {
    static std::string language = "en";
    return language;
}

// ICU and HarfBuzz objects are reused from one layout to the next (main thread only).
struct Tools {
    UBiDi* paragraph = ubidi_open();
    UBiDi* line = ubidi_open();
    hb_buffer_t* buffer = hb_buffer_create();
    std::unique_ptr<icu::BreakIterator> graphemes;
    std::map<std::string, std::unique_ptr<icu::BreakIterator>, std::less<>> lineBreaks;

    Tools() {
        UErrorCode status = U_ZERO_ERROR;
        graphemes.reset(icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    }
    ~Tools() {
        ubidi_close(line);
        ubidi_close(paragraph);
        hb_buffer_destroy(buffer);
    }
    icu::BreakIterator* LineBreaks(const std::string& language) {
        auto it = lineBreaks.find(language);
        if (it == lineBreaks.end()) {
            UErrorCode status = U_ZERO_ERROR;
            std::unique_ptr<icu::BreakIterator> breaks(
                icu::BreakIterator::createLineInstance(icu::Locale(language.c_str()), status));
            if (U_FAILURE(status)) breaks.reset();
            it = lineBreaks.emplace(language, std::move(breaks)).first;
        }
        return it->second.get();
    }
    static Tools& Get() {
        static Tools tools;
        return tools;
    }
};

struct UTextCloser {
    void operator()(UText* t) const { utext_close(t); }
};

bool EmojiSequencePart(char32_t c) {
    return c == 0xFE0F || c == 0x20E3 || c == 0x200D || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0x1F1E6 && c <= 0x1F1FF) || (c >= 0xE0020 && c <= 0xE007F);
}

bool IsSpace(char16_t c) { return u_isUWhiteSpace(c) || c == 0x200B; }

struct Item {
    int start = 0, end = 0;  // UTF-16 offsets in the paragraph
    int face = 0, run = 0;
    UBiDiLevel level = 0;
    UScriptCode script = USCRIPT_COMMON;
    int firstGlyph = 0, glyphCount = 0;
};

struct Shaped {
    unsigned id;
    int cluster;
    float advance, dx, dy;
};

class Builder {
public:
    Builder(std::span<const TextRun> runs, const TextStyle& style, FontLibrary& fonts, TextLayout& out)
        : runs_(runs), style_(style), fonts_(fonts), out_(out), tools_(Tools::Get()),
          size_(std::max(1, static_cast<int>(std::lround(style.fontSize)))),
          language_(style.language.empty() ? DefaultLanguage() : style.language),
          cjk_(CjkVariantFor(language_)) {}

    void Build() {
        Decode();
        primary_ = fonts_.primaryFace(style_.bold);
        metrics_ = fonts_.Metrics(primary_, static_cast<float>(size_));
        out_.lineHeight = metrics_.lineSkip * style_.lineSpacing;
        int start = 0;
        for (int i = 0; i <= static_cast<int>(text_.size()); ++i)
            if (i == static_cast<int>(text_.size()) || text_[i] == u'\n') {
                Paragraph(start, i);
                start = i + 1;
            }
        Finish();
    }

private:
    void Decode() {
        for (int r = 0; r < static_cast<int>(runs_.size()); ++r) {
            const std::string& s = runs_[r].text;
            auto bytes = reinterpret_cast<const std::uint8_t*>(s.data());
            for (int32_t i = 0, n = static_cast<int32_t>(s.size()); i < n;) {
                UChar32 c;
                U8_NEXT(bytes, i, n, c);
                if (c < 0) {
                    c = 0xFFFD;
                    out_.invalidUtf8 = true;
                }
                if (c == '\r') continue;
                char16_t units[2];
                int32_t k = 0;
                U16_APPEND_UNSAFE(units, k, c);
                for (int32_t u = 0; u < k; ++u) {
                    text_.push_back(units[u]);
                    runOf_.push_back(r);
                }
            }
        }
    }

    char32_t At(int i) const {
        UChar32 c;
        U16_GET(text_.data(), 0, i, static_cast<int32_t>(text_.size()), c);
        return static_cast<char32_t>(c);
    }

    // Items of one face, level, script and colour run, from grapheme clusters.
    void Itemize(int p0, int p1) {
        items_.clear();
        std::unique_ptr<UText, UTextCloser> ut(utext_openUChars(nullptr, text_.data() + p0, p1 - p0, &status_));
        icu::BreakIterator& g = *tools_.graphemes;
        g.setText(ut.get(), status_);
        int emoji = fonts_.emojiFace(), previous = -1;
        for (int32_t a = g.first(), b = g.next(); b != icu::BreakIterator::DONE; a = b, b = g.next()) {
            char32_t cp = At(p0 + a);
            bool sequence = false;
            for (int i = p0 + a; i < p0 + b; i += U16_IS_LEAD(text_[i]) ? 2 : 1) sequence |= EmojiSequencePart(At(i));
            UErrorCode err = U_ZERO_ERROR;
            UScriptCode script = uscript_getScript(static_cast<UChar32>(cp), &err);
            bool common = script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
            int face;
            if (sequence && fonts_.HasGlyph(emoji, cp)) face = emoji;
            else if (common && previous >= 0 && !fonts_.isColor(previous) && fonts_.HasGlyph(previous, cp)) face = previous;
            else face = fonts_.FaceFor(cp, style_.bold, cjk_);
            if (face < 0) face = primary_;
            previous = face;
            UBiDiLevel level = ubidi_getLevelAt(tools_.paragraph, a);
            int run = runOf_[p0 + a];
            Item* last = items_.empty() ? nullptr : &items_.back();
            bool scriptFits = !last || common || last->script == USCRIPT_COMMON || last->script == script;
            if (last && last->face == face && last->level == level && last->run == run && scriptFits) {
                last->end = b;
                if (!common) last->script = script;
                continue;
            }
            items_.push_back({a, b, face, run, level, common ? USCRIPT_COMMON : script});
        }
    }

    void Shape(int p0, int p1, Item& item) {
        hb_buffer_t* buf = tools_.buffer;
        hb_buffer_clear_contents(buf);
        hb_buffer_add_utf16(buf, reinterpret_cast<const std::uint16_t*>(text_.data() + p0), p1 - p0,
                            static_cast<unsigned>(item.start), item.end - item.start);
        hb_buffer_set_direction(buf, (item.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        if (item.script != USCRIPT_COMMON)
            hb_buffer_set_script(buf, hb_script_from_string(uscript_getShortName(item.script), -1));
        hb_buffer_set_language(buf, hb_language_from_string(language_.c_str(), -1));
        hb_buffer_guess_segment_properties(buf);
        item.firstGlyph = static_cast<int>(shaped_.size());
        hb_font_t* font = fonts_.Shaper(item.face);
        if (!font) return;
        hb_shape(font, buf, nullptr, 0);
        unsigned n = 0;
        hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buf, &n);
        hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buf, &n);
        float s = fonts_.Scale(item.face, static_cast<float>(size_));
        for (unsigned i = 0; i < n; ++i) {
            auto cluster = static_cast<int>(info[i].cluster);
            float advance = static_cast<float>(pos[i].x_advance) * s;
            shaped_.push_back({info[i].codepoint, cluster, advance, static_cast<float>(pos[i].x_offset) * s,
                               static_cast<float>(pos[i].y_offset) * s});
            advances_[cluster] += advance;
        }
        item.glyphCount = static_cast<int>(shaped_.size()) - item.firstGlyph;
    }

    float Width(int a, int b) const {
        float w = 0;
        for (int i = a; i < b; ++i) w += advances_[i];
        return w;
    }
    int TrimSpaces(int p0, int a, int b) const {
        while (b > a && IsSpace(text_[p0 + b - 1])) --b;
        return b;
    }

    // Line ends (paragraph offsets) at break opportunities; a segment wider than the line breaks
    // between grapheme clusters.
    std::vector<std::pair<int, int>> BreakLines(int p0, int p1) {
        std::vector<std::pair<int, int>> lines;
        const int n = p1 - p0;
        const float max = style_.maxWidth;
        if (max <= 0 || n == 0) return {{0, n}};
        icu::BreakIterator* breaks = tools_.LineBreaks(language_);
        std::unique_ptr<UText, UTextCloser> ut(utext_openUChars(nullptr, text_.data() + p0, n, &status_));
        std::vector<int> stops;
        if (breaks) {
            breaks->setText(ut.get(), status_);
            for (int32_t b = breaks->first(); b != icu::BreakIterator::DONE; b = breaks->next()) stops.push_back(b);
        }
        if (stops.empty() || stops.back() != n) stops = {0, n};
        int lineStart = 0;
        float lineWidth = 0;
        for (std::size_t k = 1; k < stops.size(); ++k) {
            int s = stops[k - 1], e = stops[k];
            float ink = Width(s, TrimSpaces(p0, s, e));
            if (lineStart < s && lineWidth + ink > max) {
                lines.emplace_back(lineStart, s);
                lineStart = s;
                lineWidth = 0;
            }
            if (lineStart == s && ink > max) {
                icu::BreakIterator& g = *tools_.graphemes;
                g.setText(ut.get(), status_);
                for (int32_t a = s; a < e;) {
                    int32_t b = g.following(a);
                    if (b == icu::BreakIterator::DONE || b > e) b = e;
                    float w = Width(a, TrimSpaces(p0, a, b));
                    if (lineStart < a && lineWidth + w > max) {
                        lines.emplace_back(lineStart, a);
                        lineStart = a;
                        lineWidth = 0;
                    }
                    lineWidth += Width(a, b);
                    a = b;
                }
                continue;
            }
            lineWidth += Width(s, e);
        }
        lines.emplace_back(lineStart, n);
        return lines;
    }

    void Paragraph(int p0, int p1) {
        const int n = p1 - p0;
        UBiDiLevel base = style_.direction == TextDirection::LeftToRight   ? 0
                          : style_.direction == TextDirection::RightToLeft ? 1
                                                                           : UBIDI_DEFAULT_LTR;
        status_ = U_ZERO_ERROR;
        ubidi_setPara(tools_.paragraph, reinterpret_cast<const UChar*>(text_.data() + p0), n, base, nullptr, &status_);
        bool rtl = (ubidi_getParaLevel(tools_.paragraph) & 1) != 0;
        if (paragraphs_++ == 0) firstRtl_ = rtl;
        shaped_.clear();
        advances_.assign(static_cast<std::size_t>(n), 0.f);
        Itemize(p0, p1);
        for (Item& item : items_) Shape(p0, p1, item);
        for (auto [a, b] : BreakLines(p0, p1)) Line(p0, a, TrimSpaces(p0, a, b), rtl);
    }

    void Line(int p0, int a, int b, bool rtl) {
        const int line = static_cast<int>(out_.lineWidths.size());
        const float top = static_cast<float>(line) * out_.lineHeight;
        float x = 0;
        if (b > a) {
            status_ = U_ZERO_ERROR;
            ubidi_setLine(tools_.paragraph, a, b, tools_.line, &status_);
            int runs = U_SUCCESS(status_) ? ubidi_countRuns(tools_.line, &status_) : 0;
            for (int r = 0; r < runs; ++r) {
                int32_t start = 0, length = 0;
                UBiDiDirection dir = ubidi_getVisualRun(tools_.line, r, &start, &length);
                int from = a + start, to = from + length;
                int count = static_cast<int>(items_.size());
                for (int k = 0; k < count; ++k) {
                    const Item& item = items_[dir == UBIDI_RTL ? count - 1 - k : k];
                    if (item.end <= from || item.start >= to) continue;
                    x = Piece(p0, item, std::max(item.start, from), std::min(item.end, to), line, top, x);
                }
            }
        }
        out_.lineWidths.push_back(x);
        lineRtl_.push_back(rtl);
    }

    float Piece(int p0, const Item& item, int from, int to, int line, float top, float x) {
        TextPiece piece;
        piece.face = item.face;
        piece.size = size_;
        piece.bold = style_.bold;
        piece.rightToLeft = (item.level & 1) != 0;
        piece.color = runs_[item.run].color;
        piece.line = line;
        piece.firstGlyph = static_cast<int>(out_.glyphs.size());
        FontMetrics m = fonts_.Metrics(item.face, static_cast<float>(size_));
        float dy = fonts_.isColor(item.face) ? (metrics_.height - m.height) / 2 : metrics_.ascent - m.ascent;
        float baseline = top + dy + m.ascent;
        piece.offset = {x, top + dy};
        piece.height = m.height;
        const int pieceIndex = static_cast<int>(out_.pieces.size());
        for (int g = item.firstGlyph; g < item.firstGlyph + item.glyphCount; ++g) {
            const Shaped& s = shaped_[g];
            if (s.cluster < from || s.cluster >= to) continue;
            out_.glyphs.push_back({item.face, s.id, {x + s.dx, baseline - s.dy}, s.advance, s.cluster, pieceIndex});
            x += s.advance;
        }
        piece.glyphCount = static_cast<int>(out_.glyphs.size()) - piece.firstGlyph;
        piece.width = x - piece.offset.x;
        int32_t length = 0;
        UErrorCode err = U_ZERO_ERROR;
        const UChar* src = reinterpret_cast<const UChar*>(text_.data() + p0 + from);
        u_strToUTF8(nullptr, 0, &length, src, to - from, &err);
        piece.text.resize(static_cast<std::size_t>(length));
        err = U_ZERO_ERROR;
        u_strToUTF8(piece.text.data(), length, nullptr, src, to - from, &err);
        out_.pieces.push_back(std::move(piece));
        return x;
    }

    static int Column(TextAnchor a) { return static_cast<int>(a) % 3; }
    static TextAnchor Mirrored(TextAnchor a) {
        int col = Column(a);
        return col == 1 ? a : static_cast<TextAnchor>(static_cast<int>(a) - col + (2 - col));
    }

    void Finish() {
        out_.alignment = style_.naturalAlignment && firstRtl_ ? Mirrored(style_.alignment) : style_.alignment;
        if (out_.lineWidths.empty()) return;
        float width = *std::max_element(out_.lineWidths.begin(), out_.lineWidths.end());
        std::vector<float> shift(out_.lineWidths.size());
        for (std::size_t l = 0; l < shift.size(); ++l) {
            TextAnchor a = style_.naturalAlignment && lineRtl_[l] ? Mirrored(style_.alignment) : style_.alignment;
            shift[l] = (width - out_.lineWidths[l]) * static_cast<float>(Column(a)) / 2;
        }
        for (TextPiece& p : out_.pieces) p.offset.x += shift[p.line];
        for (PlacedGlyph& g : out_.glyphs) g.pen.x += shift[out_.pieces[g.piece].line];
        out_.size = {width, static_cast<float>(out_.lineWidths.size() - 1) * out_.lineHeight + metrics_.height};
    }

    std::span<const TextRun> runs_;
    const TextStyle& style_;
    FontLibrary& fonts_;
    TextLayout& out_;
    Tools& tools_;
    int size_;
    const std::string& language_;
    CjkVariant cjk_;
    int primary_ = 0;
    FontMetrics metrics_;
    UErrorCode status_ = U_ZERO_ERROR;
    std::u16string text_;
    std::vector<int> runOf_;
    std::vector<Item> items_;
    std::vector<Shaped> shaped_;
    std::vector<float> advances_;  // per UTF-16 unit of the paragraph
    std::vector<bool> lineRtl_;
    int paragraphs_ = 0;
    bool firstRtl_ = false;
};

}  // namespace

TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style) {
    TextLayout layout;
    layout.style = style;
    layout.alignment = style.alignment;
    FontLibrary& fonts = FontLibrary::Get();
    if (!fonts.available()) return layout;
    bool any = false;
    for (const TextRun& r : runs) any |= !r.text.empty();
    if (!any) return layout;
    Builder(runs, style, fonts, layout).Build();
    return layout;
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Color color) {
    TextRun run{std::string(text), color};
    return LayoutText(std::span<const TextRun>(&run, 1), style);
}

Vec2 MeasureText(std::string_view text, const TextStyle& style) { return LayoutText(text, style).size; }

Vec2 TextOrigin(const TextLayout& layout, Rect box) {
    int anchor = static_cast<int>(layout.alignment);
    float col = static_cast<float>(anchor % 3) / 2, row = static_cast<float>(anchor / 3) / 2;
    float left = box.x + (box.width - layout.size.x) * col;
    float top = box.y + box.height - (box.height - layout.size.y) * row;
    return {left, top};
}

void SetDefaultTextLanguage(std::string_view language) { DefaultLanguage() = std::string(language); }
const std::string& DefaultTextLanguage() { return DefaultLanguage(); }

}  // namespace engine
