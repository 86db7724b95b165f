#pragma once
// Base of everything a canvas draws and the pointer can hit: a colour, whether it catches the
// pointer, and a renderer colour that multiplies it (a button's press tint, a toggle's mark).
// A graphic needs a RectTransform on its object; it is drawn in hierarchy order, later on top.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderDevice.h"

namespace engine::ui {

class RectTransform;

Color Multiply(Color a, Color b);

// A UI rectangle in target pixels: its bottom-left corner and its two edges.
struct UiQuad {
    Vec2 origin, xAxis, yAxis;

    float width() const { return xAxis.Length(); }
    float height() const { return yAxis.Length(); }
    // The part at `part` of the unit square ((0, 0) bottom-left).
    UiQuad Part(Rect part) const;
    // Axis-aligned bounds.
    Rect Bounds() const;
    // Placement for the device (rotation about the corner, mirrored when the edges are).
    QuadDraw ToQuadDraw() const;
};

class Graphic : public Behaviour {
public:
    Color color = Color::white();
    bool raycastTarget = true;

    Color rendererColor() const { return rendererColor_; }
    void SetRendererColor(Color c) { rendererColor_ = c; }
    void SetRendererAlpha(float a) { rendererColor_.a = a; }
    // color x renderer colour, with the alpha of the canvas groups above.
    Color DrawColor(float groupAlpha) const;

    RectTransform* rectTransform() const;
    virtual void Draw(RenderDevice& device, const UiQuad& quad, float groupAlpha) = 0;

private:
    Color rendererColor_ = Color::white();
};

}  // namespace engine::ui
