/*
 * Lays out text as coloured runs and draws it, keeping the last layout for as long as its inputs
 * stay equal. PreferredSize and Fits measure in canvas units at scale 1 and lay out on each call,
 * while Draw works in the pixels of its quad. All of them build their style through StyleAt, so
 * measuring and drawing follow the same settings.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine::ui {

std::vector<TextRun> Text::RunsOf(std::string_view content) const {
    if (supportRichText) return ParseRichText(content, color);
    if (content.empty()) return {};
    return {{std::string(content), color}};
}

std::vector<TextRun> Text::Runs() const { return RunsOf(text); }

TextStyle Text::StyleAt(int size, float pixelScale, float width, std::string_view lang) const {
    TextStyle style;
    style.fontSize = static_cast<float>(size) * pixelScale;
    style.bold = fontStyle == FontStyle::Bold;
    style.lineSpacing = lineSpacing;
    style.maxWidth = horizontalOverflow == HorizontalWrapMode::Wrap ? width : 0;
    style.alignment = alignment;
    style.direction = direction;
    style.naturalAlignment = naturalAlignment;
    // An empty lang falls back to the component's own language, so Fits can try another one
    // without changing the field.
    style.language = lang.empty() ? language : std::string(lang);
    return style;
}

Vec2 Text::PreferredSize() const {
    RectTransform* rt = rectTransform();
    float width = rt ? rt->rect().width : 0;
    return LayoutText(Runs(), StyleAt(fontSize, 1, width, {})).size;
}

bool Text::FitsAt(const std::vector<TextRun>& runs, int size, float pixelScale, Rect box, std::string_view lang) const {
    Vec2 need = LayoutText(runs, StyleAt(size, pixelScale, box.width, lang)).size;
    // Each axis counts only when its mode forbids overflow, with half a unit of tolerance. Wrapped
    // text can still be too wide when a line cannot be broken.
    bool wide = horizontalOverflow == HorizontalWrapMode::Wrap && need.x > box.width + 0.5f;
    bool tall = verticalOverflow == VerticalWrapMode::Truncate && need.y > box.height + 0.5f;
    return !wide && !tall;
}

// The largest size in [min, max] that fits; the smallest when none does.
int Text::BestFit(const std::vector<TextRun>& runs, float pixelScale, Rect box) const {
    // Taking min and max of the two fields accepts them in either order.
    int lo = std::min(resizeTextMinSize, resizeTextMaxSize), hi = std::max(resizeTextMinSize, resizeTextMaxSize);
    int best = lo;
    // Binary search, which relies on smaller sizes fitting whenever a larger one does. For 10 to
    // 40 with 22 the largest that fits, it tries 25, 17, 21, 23 and 22.
    while (lo <= hi) {
        int mid = lo + (hi - lo) / 2;
        Vec2 need = LayoutText(runs, StyleAt(mid, pixelScale, box.width, {})).size;
        if (need.x <= box.width + 0.5f && need.y <= box.height + 0.5f) {
            best = mid;
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return best;
}

bool Text::Fits(std::string_view content, std::string_view lang) const {
    RectTransform* rt = rectTransform();
    if (!rt || content.empty()) return true;
    Rect box = rt->rect();
    // With best fit on, the text fits if its smallest allowed size does, since BestFit can shrink
    // it that far.
    int size = resizeTextForBestFit ? std::min(resizeTextMinSize, resizeTextMaxSize) : fontSize;
    return FitsAt(RunsOf(content), size, 1, box, lang);
}

void Text::Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) {
    Color tint = rendererColor();
    // The tint is not part of the key, so fading a group or changing the renderer colour reuses
    // the layout.
    tint.a *= groupAlpha;
    if (tint.a <= 0 || text.empty()) return;
    Rect box = quad.Bounds();
    RectTransform* rt = rectTransform();
    float units = rt ? rt->rect().height : 0;
    // The default is resolved here so that a change of it alters the key and forces a new layout.
    const std::string& lang = language.empty() ? DefaultTextLanguage() : language;
    // The second value is pixels per canvas unit: a quad 200 high for a rectangle of 100 gives 2,
    // so font size 14 is laid out at 28. A rectangle without height uses 1.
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
            fontStyle == FontStyle::Bold,
            naturalAlignment,
            direction,
            lang};
    if (!cached_ || !(key == key_) || text != cachedText_) {
        std::vector<TextRun> runs = Runs();
        drawnSize_ = key.bestFit ? BestFit(runs, key.pixelScale, box) : fontSize;
        layout_ = LayoutText(runs, StyleAt(drawnSize_, key.pixelScale, box.width, {}));
        if (layout_.invalidUtf8 && !warnedUtf8_) {
            // Set once and never cleared here, so changing text does not repeat the warning for
            // this component.
            warnedUtf8_ = true;
            log::Warning(gameObject().Path() + ": text is not valid UTF-8; the bad bytes show as U+FFFD");
        }
        // The move must come after the last use of key, as it may empty its strings.
        key_ = std::move(key);
        cachedText_ = text;
        cached_ = true;
    }
    bool clip = verticalOverflow == VerticalWrapMode::Truncate;
    if (clip) device.PushClip(box);
    device.DrawText(layout_, box, tint);
    if (clip) device.PopClip();
}

}  // namespace engine::ui
