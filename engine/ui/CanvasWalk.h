#pragma once
// Private to engine/ui: the pre-order walk over a canvas's active tree shared by lay-out,
// drawing and hit-testing. It folds canvas groups and rectangle masks into the state each
// object sees (UI components count only on objects with a RectTransform). A visitor provides
// Enter(object, rect or null, state) -> bool (false skips the subtree), Quad(rect) -> UiQuad in
// its pixels, PushClip(rect) and PopClip().
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui::detail {

struct WalkState {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // pixels of the visitor's space
};

inline Rect Intersect(Rect a, Rect b) {
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

inline bool Live(const Component& c) {
    return !c.isPendingDestroy() && (!c.isBehaviour() || static_cast<const Behaviour&>(c).isActiveAndEnabled());
}

// World corners of the rectangle mapped by `toPixels`.
template <class Map>
UiQuad QuadOf(RectTransform& rt, const Map& toPixels) {
    Rect r = rt.rect();
    const Transform& t = rt.transform();
    Vec2 o = toPixels(t.TransformPoint({r.x, r.y, 0}));
    Vec2 x = toPixels(t.TransformPoint({r.x + r.width, r.y, 0}));
    Vec2 y = toPixels(t.TransformPoint({r.x, r.y + r.height, 0}));
    return {o, x - o, y - o};
}

template <class Visitor>
void Walk(GameObject& object, WalkState state, Visitor& visitor) {
    RectTransform* rect = RectTransform::Of(object);
    const UiParts* parts = rect ? &rect->parts() : nullptr;
    bool masks = false;
    if (parts) {
        if (CanvasGroup* g = parts->group.get(); g && Live(*g)) {
            state.alpha *= g->alpha;
            state.interactable = state.interactable && g->interactable;
            state.blocksRaycasts = state.blocksRaycasts && g->blocksRaycasts;
        }
        RectMask2D* m = parts->mask.get();
        masks = m && Live(*m);
    }
    if (!visitor.Enter(object, rect, state)) return;
    if (masks) {
        Rect r = visitor.Quad(*rect).Bounds();
        state.clip = state.clipped ? Intersect(state.clip, r) : r;
        state.clipped = true;
        visitor.PushClip(state.clip);
    }
    Transform& t = object.transform();
    for (std::size_t i = 0; i < t.childCount(); ++i) {
        GameObject& child = t.GetChild(i).gameObject();
        if (child.activeInHierarchy() && !child.isPendingDestroy()) Walk(child, state, visitor);
    }
    if (masks) visitor.PopClip();
}

}  // namespace engine::ui::detail
