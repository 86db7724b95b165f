/*
 * Computes UI rectangles by walking up the parent chain and keeps each Transform's local x and y
 * in step with the anchored fields. Sizes and anchor references are worked out afresh on each
 * call; only the parent lookup and the component lists are cached. Apply and SetAnchoredPosition
 * call Absorb before Write, so moves made through the Transform are read before it is overwritten.
 * World, screen and canvas queries first lay out the whole chain from the top, so they write
 * Transforms and are not const.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

RectTransform* RectTransform::Of(const GameObject& object) {
    for (const auto& c : object.components())
        if (c->IsExactly<RectTransform>() && !c->isPendingDestroy()) return static_cast<RectTransform*>(c.get());
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    // Reparenting changes p and refreshes the cache. An empty parentRect_ is looked up again on
    // every call, so a RectTransform added to the parent later is found.
    if (p != parentOf_ || !parentRect_) {
        parentOf_ = p;
        parentRect_ = p ? Of(p->gameObject()) : nullptr;
    }
    return parentRect_.get();
}

const UiParts& RectTransform::parts() const {
    const auto& components = gameObject().components();
    // A nonzero id on a null reference means the component was cached and has since died, unlike
    // one never found. This catches a replaced component, which leaves the count unchanged.
    bool stale = components.size() != parts_.components || (parts_.group.id() && !parts_.group) ||
                 (parts_.mask.id() && !parts_.mask);
    for (const auto& g : parts_.graphics) stale = stale || !g;
    for (const auto& s : parts_.selectables) stale = stale || !s;
    if (!stale) return parts_;
    parts_ = {};
    parts_.components = components.size();
    for (const auto& c : components) {
        if (c->IsExactly<RectTransform>() || c->IsExactly<Transform>()) continue;
        if (auto* g = c->As<CanvasGroup>()) parts_.group = g;
        else if (auto* m = c->As<RectMask2D>()) parts_.mask = m;
        else if (auto* gr = c->As<Graphic>()) parts_.graphics.emplace_back(gr);
        else if (auto* sel = c->As<Selectable>()) parts_.selectables.emplace_back(sel);
    }
    return parts_;
}

Vec2 RectTransform::size() const {
    // A driven rectangle takes the canvas's size, which also ends the recursion through the
    // parents.
    if (Canvas* c = drivenBy_.get()) return c->size();
    RectTransform* parent = parentRect();
    Vec2 ps = parent ? parent->size() : Vec2{};
    // With a parent 800 wide, anchors 0.25 to 0.75 and sizeDelta.x 20, the width is 800 * 0.5 + 20
    // = 420. Equal anchors leave sizeDelta alone.
    return {ps.x * (anchorMax.x - anchorMin.x) + sizeDelta.x, ps.y * (anchorMax.y - anchorMin.y) + sizeDelta.y};
}

Rect RectTransform::rect() const {
    Vec2 s = size();
    Vec2 p = drivenBy_ ? Vec2{0.5f, 0.5f} : pivot;
    return {-p.x * s.x, -p.y * s.y, s.x, s.y};
}

Vec2 RectTransform::AnchorReference() const {
    RectTransform* parent = parentRect();
    Rect pr = parent ? parent->rect() : Rect{};
    // The parent's rectangle is about its own pivot, so these points are in its local space. For a
    // centred parent 800 wide, anchors 0.25 and 0.75 give -200 and 200.
    Vec2 lo{pr.x + anchorMin.x * pr.width, pr.y + anchorMin.y * pr.height};
    Vec2 hi{pr.x + anchorMax.x * pr.width, pr.y + anchorMax.y * pr.height};
    return {Lerp(lo.x, hi.x, pivot.x), Lerp(lo.y, hi.y, pivot.y)};
}

void RectTransform::Absorb() {
    if (!applied_ || drivenBy_) return;
    Vec2 local = transform().localPosition().xy();
    // If written_.x is 10 and the Transform is now at 15, anchoredPosition.x grows by 5. Updating
    // written_ afterwards keeps a second call from adding the move again.
    anchoredPosition = anchoredPosition + (local - written_);
    written_ = local;
}

void RectTransform::Write() {
    if (drivenBy_) return;
    Vec2 at = AnchorReference() + anchoredPosition;
    Transform& t = transform();
    t.SetLocalPosition({at.x, at.y, t.localPosition().z});
    written_ = at;
    applied_ = true;
}

void RectTransform::Apply() {
    Absorb();
    Write();
}

Vec2 RectTransform::GetAnchoredPosition() const {
    if (!applied_ || drivenBy_) return anchoredPosition;
    return anchoredPosition + (transform().localPosition().xy() - written_);
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Absorb();
    anchoredPosition = position;
    Write();
}

void RectTransform::SetSize(Vec2 s) {
    RectTransform* parent = parentRect();
    Vec2 ps = parent ? parent->size() : Vec2{};
    // Inverts size(): for a width of 420 under a parent 800 wide with an anchor span of 0.5,
    // sizeDelta.x becomes 20.
    sizeDelta = {s.x - ps.x * (anchorMax.x - anchorMin.x), s.y - ps.y * (anchorMax.y - anchorMin.y)};
    Apply();
}

void RectTransform::ApplyFromRoot() {
    std::vector<RectTransform*> chain;
    for (RectTransform* r = this; r; r = r->parentRect()) chain.push_back(r);
    // The chain was gathered from this object upwards, so it is run backwards: TransformPoint
    // needs the ancestors' Transforms written too.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (Canvas* c = (*it)->drivenBy_.get()) c->UpdateRoot();
        (*it)->Apply();
    }
}

void RectTransform::GetWorldCorners(Vec3 (&corners)[4]) {
    ApplyFromRoot();
    Rect r = rect();
    const Transform& t = transform();
    corners[0] = t.TransformPoint({r.x, r.y, 0});
    corners[1] = t.TransformPoint({r.x, r.y + r.height, 0});
    corners[2] = t.TransformPoint({r.x + r.width, r.y + r.height, 0});
    corners[3] = t.TransformPoint({r.x + r.width, r.y, 0});
}

Rect RectTransform::ScreenRect() {
    Vec3 corners[4];
    GetWorldCorners(corners);
    Canvas* canvas = rootCanvas();
    // Inverted bounds let the first corner set both ends. Taking all four corners gives the
    // enclosing box of a rotated rectangle.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (const Vec3& w : corners) {
        Vec2 p = canvas ? canvas->WorldToScreen(w) : w.xy();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::CanvasRect() {
    Rect r = ScreenRect();
    Canvas* canvas = rootCanvas();
    if (!canvas) return r;
    Rect px = canvas->pixelRect();
    float s = canvas->scaleFactor > 0 ? canvas->scaleFactor : 1;
    return {(r.x - px.x) / s, (r.y - px.y) / s, r.width / s, r.height / s};
}

Vec2 RectTransform::ScreenCenter() {
    Rect r = ScreenRect();
    return {r.x + r.width / 2, r.y + r.height / 2};
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* found = nullptr;
    for (GameObject* o : gameObject().SelfAndAncestors())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) found = c;
    return found;
}

}  // namespace engine::ui
