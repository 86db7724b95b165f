#pragma once
// The rectangle of a UI object, beside its Transform. Its anchors are fractions of the parent's
// rectangle; the pivot is the point of its own rectangle that anchoredPosition places, measured
// from the anchors' reference point (the anchors' box at the pivot's fractions). Size is the
// anchors' box plus sizeDelta. Units are the canvas's (reference pixels).
//
// The RectTransform owns the Transform's local x and y: laying out writes them. The first lay-out
// (at Awake) takes anchoredPosition as the truth; after that, moves made through the Transform
// are folded into anchoredPosition at the next lay-out, so both ways of moving a UI object work.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/UiParts.h"

namespace engine::ui {

class Canvas;

class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void Awake() override { Apply(); }

    // Own rectangle about the pivot, in local units: {-pivot * size, size}.
    Rect rect() const;
    Vec2 size() const;
    // Up to date with moves made through the Transform.
    Vec2 GetAnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Keeps the anchors and sets sizeDelta so the rectangle has this size.
    void SetSize(Vec2 size);

    // Folds Transform moves into anchoredPosition and writes the Transform from the fields.
    void Apply();
    // Lays out the ancestors from the canvas down, then this one: for exact world or screen
    // geometry outside the frame's lay-out.
    void ApplyFromRoot();

    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    void GetWorldCorners(Vec3 (&corners)[4]);
    // Bounds of the corners in screen pixels (origin bottom-left), through the root canvas.
    Rect ScreenRect();
    Vec2 ScreenCenter();
    // Bounds in canvas units from the root canvas's bottom-left corner.
    Rect CanvasRect();

    // The root canvas this lies under, or null.
    Canvas* rootCanvas() const;

    // The object's RectTransform, or null (cheaper than GetComponent).
    static RectTransform* Of(const GameObject& object);
    // The UI components on this object (private to engine/ui).
    const UiParts& parts() const;

private:
    friend class Canvas;
    RectTransform* parentRect() const;
    Vec2 AnchorReference() const;
    void Absorb();
    void Write();

    Ref<Canvas> drivenBy_;  // set on a root canvas's own rectangle
    mutable const Transform* parentOf_ = nullptr;
    mutable Ref<RectTransform> parentRect_;
    mutable UiParts parts_;
    Vec2 written_;
    bool applied_ = false;
};

}  // namespace engine::ui
