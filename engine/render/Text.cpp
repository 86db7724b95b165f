#include "engine/render/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Fonts.h"
#include "engine/render/Utf8.h"

namespace engine {
namespace {

struct Cluster {
    enum class Kind { Glyph, Space, Newline };
    Kind kind;
    int run;
    std::size_t begin, end;  // bytes of the run's text
    int face;
    char32_t first;
    bool breaksAround;
};

std::vector<Cluster> Segment(std::span<const TextRun> runs, FontLibrary& fonts) {
    std::vector<Cluster> out;
    char32_t previous = 0;
    bool openFlag = false;  // the last cluster is a lone regional indicator
    for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
        std::string_view text = runs[r].text;
        for (std::size_t pos = 0; pos < text.size();) {
            std::size_t start = pos;
            char32_t cp = utf8::Next(text, pos);
            if (cp == '\r') continue;
            Cluster* last = out.empty() ? nullptr : &out.back();
            bool joins = last && last->kind == Cluster::Kind::Glyph && last->run == r &&
                         (utf8::Extends(cp) || previous == 0x200D || (openFlag && utf8::IsRegionalIndicator(cp)));
            if (joins) {
                last->end = pos;
                // An emoji presentation selector moves its glyph to the colour face.
                if (cp == 0xFE0F && fonts.HasGlyph(fonts.emojiFace(), last->first)) last->face = fonts.emojiFace();
                openFlag = false;
                previous = cp;
                continue;
            }
            previous = cp;
            openFlag = utf8::IsRegionalIndicator(cp);
            if (cp == '\n') {
                out.push_back({Cluster::Kind::Newline, r, start, pos, 0, cp, false});
                continue;
            }
            if (cp == ' ' || cp == '\t') {
                // Spaces keep the text face around them; colour faces have em-wide spaces.
                bool keep = last && !fonts.isColor(last->face) && fonts.HasGlyph(last->face, ' ');
                int face = keep ? last->face : std::max(fonts.FaceFor(' '), 0);
                out.push_back({Cluster::Kind::Space, r, start, start + 1, face, ' ', false});
                continue;
            }
            out.push_back({Cluster::Kind::Glyph, r, start, pos, std::max(fonts.FaceFor(cp), 0), cp, utf8::BreaksAnywhere(cp)});
        }
    }
    return out;
}

class Builder {
public:
    Builder(std::span<const TextRun> runs, const TextStyle& style, FontLibrary& fonts)
        : runs_(runs), style_(style), fonts_(fonts), size_(std::max(1, static_cast<int>(std::lround(style.fontSize)))) {}

    TextLayout Build() {
        TextLayout layout;
        layout.style = style_;
        if (!fonts_.available()) return layout;
        clusters_ = Segment(runs_, fonts_);
        if (clusters_.empty()) return layout;
        BreakLines();
        Place(layout);
        return layout;
    }

private:
    std::string_view Bytes(const Cluster& c) const {
        return std::string_view(runs_[c.run].text).substr(c.begin, c.end - c.begin);
    }
    float Width(std::size_t from, std::size_t to) {
        float w = 0;
        while (from < to) {
            std::string text;
            int face = clusters_[from].face;
            for (; from < to && clusters_[from].face == face; ++from) text.append(Bytes(clusters_[from]));
            w += fonts_.Measure(face, size_, style_.bold, text);
        }
        return w;
    }

    void BreakLines() {
        lines_.assign(1, {});
        float lineWidth = 0, pendingWidth = 0;
        std::vector<std::size_t> pending;
        const float maxWidth = style_.maxWidth;
        auto newLine = [&] {
            lines_.emplace_back();
            lineWidth = 0;
        };
        auto fits = [&](float w) { return maxWidth <= 0 || lines_.back().empty() || lineWidth + w <= maxWidth; };
        for (std::size_t i = 0; i < clusters_.size();) {
            const Cluster& c = clusters_[i];
            if (c.kind == Cluster::Kind::Newline) {
                lines_.back().insert(lines_.back().end(), pending.begin(), pending.end());
                pending.clear();
                pendingWidth = 0;
                newLine();
                ++i;
                continue;
            }
            if (c.kind == Cluster::Kind::Space) {
                pending.push_back(i);
                pendingWidth += Width(i, i + 1);
                ++i;
                continue;
            }
            std::size_t j = i + 1;
            if (!c.breaksAround)
                while (j < clusters_.size() && clusters_[j].kind == Cluster::Kind::Glyph && !clusters_[j].breaksAround) ++j;
            float word = Width(i, j);
            if (fits(pendingWidth + word)) {
                lines_.back().insert(lines_.back().end(), pending.begin(), pending.end());
                lineWidth += pendingWidth;
            } else {
                newLine();  // spaces at a wrap are dropped
            }
            pending.clear();
            pendingWidth = 0;
            if (maxWidth > 0 && word > maxWidth) {
                for (std::size_t k = i; k < j; ++k) {  // a word wider than the line breaks anywhere
                    float w = Width(k, k + 1);
                    if (!fits(w)) newLine();
                    lines_.back().push_back(k);
                    lineWidth += w;
                }
            } else {
                for (std::size_t k = i; k < j; ++k) lines_.back().push_back(k);
                lineWidth += word;
            }
            i = j;
        }
        lines_.back().insert(lines_.back().end(), pending.begin(), pending.end());
    }

    void Place(TextLayout& layout) {
        FontMetrics primary = fonts_.Metrics(0, size_, style_.bold);
        layout.lineHeight = primary.lineSkip * style_.lineSpacing;
        for (std::size_t line = 0; line < lines_.size(); ++line) {
            float x = 0;
            const auto& idx = lines_[line];
            for (std::size_t k = 0; k < idx.size();) {
                const Cluster& first = clusters_[idx[k]];
                TextPiece piece;
                piece.face = first.face;
                piece.size = size_;
                piece.bold = style_.bold;
                piece.color = runs_[first.run].color;
                piece.line = static_cast<int>(line);
                for (; k < idx.size() && clusters_[idx[k]].face == first.face && clusters_[idx[k]].run == first.run; ++k)
                    piece.text.append(Bytes(clusters_[idx[k]]));
                FontMetrics m = fonts_.Metrics(piece.face, size_, style_.bold);
                piece.width = fonts_.Measure(piece.face, size_, style_.bold, piece.text);
                piece.height = m.height;
                float top = static_cast<float>(line) * layout.lineHeight;
                float dy = fonts_.isColor(piece.face) ? (primary.height - m.height) / 2 : primary.ascent - m.ascent;
                piece.offset = {x, top + dy};
                x += piece.width;
                layout.pieces.push_back(std::move(piece));
            }
            layout.lineWidths.push_back(x);
        }
        float width = *std::max_element(layout.lineWidths.begin(), layout.lineWidths.end());
        float align = 0;
        switch (style_.alignment) {
            case TextAnchor::UpperCenter:
            case TextAnchor::MiddleCenter:
            case TextAnchor::LowerCenter: align = 0.5f; break;
            case TextAnchor::UpperRight:
            case TextAnchor::MiddleRight:
            case TextAnchor::LowerRight: align = 1; break;
            default: break;
        }
        for (TextPiece& p : layout.pieces) p.offset.x += (width - layout.lineWidths[p.line]) * align;
        layout.size = {width, static_cast<float>(lines_.size() - 1) * layout.lineHeight + primary.height};
    }

    std::span<const TextRun> runs_;
    const TextStyle& style_;
    FontLibrary& fonts_;
    int size_;
    std::vector<Cluster> clusters_;
    std::vector<std::vector<std::size_t>> lines_;
};

}  // namespace

TextLayout LayoutText(std::span<const TextRun> runs, const TextStyle& style) {
    return Builder(runs, style, FontLibrary::Get()).Build();
}

TextLayout LayoutText(std::string_view text, const TextStyle& style, Color color) {
    TextRun run{std::string(text), color};
    return LayoutText(std::span<const TextRun>(&run, 1), style);
}

Vec2 MeasureText(std::string_view text, const TextStyle& style) { return LayoutText(text, style).size; }

Vec2 TextOrigin(const TextLayout& layout, Rect box) {
    int anchor = static_cast<int>(layout.style.alignment);
    float col = static_cast<float>(anchor % 3) / 2, row = static_cast<float>(anchor / 3) / 2;
    float left = box.x + (box.width - layout.size.x) * col;
    float top = box.y + box.height - (box.height - layout.size.y) * row;
    return {left, top};
}

}  // namespace engine
