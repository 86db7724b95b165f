#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

std::vector<TextRun> Text::Runs() const {
    if (supportRichText) return ParseRichText(text, color);
    if (text.empty()) return {};
    return {{text, color}};
}

TextStyle Text::StyleAt(int size, float pixelScale, float width) const {
    TextStyle style;
    style.fontSize = static_cast<float>(size) * pixelScale;
    style.bold = fontStyle == FontStyle::Bold;
    style.lineSpacing = lineSpacing;
    style.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? width : 0;
    style.alignment = alignment;
    return style;
}

Vec2 Text::PreferredSize() const {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    std::vector<TextRun> runs = Runs();
    return LayoutText(runs, StyleAt(fontSize, 1, width)).size;
}

int Text::BestFit(const std::vector<TextRun>& runs, float pixelScale, Rect box) const {
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    int best = lo;
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        Vec2 need = LayoutText(runs, StyleAt(mid, pixelScale, box.width)).size;
        if (need.x <= box.width + 0.5f && need.y <= box.height + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

void Text::Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) {
    Color tint = rendererColor();
    tint.a *= groupAlpha;
    if (tint.a <= 0 || text.empty()) return;
    Rect box = quad.Bounds();
    RectTransform* rt = rectTransform();
    float units = rt ? rt->rect().height : 0;
    Key key{color,
            units > 0 ? quad.height() / units : 1,
            box.width,
            box.height,
            fontSize,
            resizeTextMinSize,
            resizeTextMaxSize,
            lineSpacing,
            alignment,
            horizontalOverflow == HorizontalWrapMode::Wrap,
            resizeTextForBestFit,
            supportRichText,
            fontStyle == FontStyle::Bold};
    if (!cached_ || !(key == key_) || text != cachedText_) {
        std::vector<TextRun> runs = Runs();
        drawnSize_ = key.bestFit ? BestFit(runs, key.pixelScale, box) : fontSize;
        layout_ = LayoutText(runs, StyleAt(drawnSize_, key.pixelScale, box.width));
        key_ = key;
        cachedText_ = text;
        cached_ = true;
    }
    bool clip = verticalOverflow == VerticalWrapMode::Truncate;
    if (clip) device.PushClip(box);
    device.DrawText(layout_, box, tint);
    if (clip) device.PopClip();
}

}  // namespace engine::ui
