/*
 * Holds the colour and quad arithmetic that graphics share: tints multiply per channel, and a quad
 * kept as a corner and two edges is cut, bounded or converted to the device's size and rotation.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

UiQuad UiQuad::Part(Rect part) const {
    return {origin + xAxis * part.x + yAxis * part.y, xAxis * part.width, yAxis * part.height};
}

Rect UiQuad::Bounds() const {
    const Vec2 corners[] = {origin, origin + xAxis, origin + yAxis, origin + xAxis + yAxis};
    Vec2 lo = corners[0], hi = corners[0];
    for (const Vec2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

QuadDraw UiQuad::ToQuadDraw() const {
    QuadDraw q;
    Vec2 o = origin, x = xAxis;
    // A negative cross product means mirrored edges, which rotation alone cannot express. Starting
    // from the far end of x and reversing it undoes the mirror, and flipX records it: origin 10
    // with edge -4 becomes origin 6 with edge 4.
    if (x.x * yAxis.y - x.y * yAxis.x < 0) {
        q.flipX = true;
        o = o + x;
        x = x * -1;
    }
    // Only the length of the y edge is kept, so the edges are taken to be perpendicular.
    q.dest = {o.x, o.y, x.Length(), yAxis.Length()};
    q.pivot = {0, 0};
    q.rotation = std::atan2(x.y, x.x) / kDeg2Rad;
    return q;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = Multiply(color, rendererColor_);
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::rectTransform() const { return RectTransform::Of(gameObject()); }

}  // namespace engine::ui
