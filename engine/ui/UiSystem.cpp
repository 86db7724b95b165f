/*
 * Lays out, draws and hit-tests canvases with one tree walk, handing it a different visitor for
 * each job. Layout rebuilds roots_ from back to front; drawing reads that list forwards and
 * Raycast reads it backwards, so the canvas on top is asked first. A pointer gesture runs from
 * ClaimPress through Drag to Release, sharing press_, click_, drag_ and dragging_. Those handlers
 * are checked again before each call, since one may vanish or be switched off while the pointer is
 * held.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/WorldService.h"
#include "engine/input/Input.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasWalk.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {
namespace {

using detail::Live;
using detail::WalkState;

// Returns the nearest match going upwards, starting with the object itself. A handler that is not
// Live is passed over, so one further up can still answer.
template <class Handler>
Ref<Component> FindHandler(GameObject& start) {
    for (GameObject* o : start.SelfAndAncestors())
        for (const auto& c : o->components())
            if (c->Is<Handler>() && Live(*c)) return Ref<Component>(c.get());
    return nullptr;
}

// Gives null once the component is gone or no longer Live, so callers test the result before using
// it.
template <class Handler>
Handler* Resolve(const Ref<Component>& ref) {
    Component* c = ref.get();
    return c && Live(*c) ? c->As<Handler>() : nullptr;
}

// Collects sibling indices from the object up to its root, adds the scene's index, then reverses.
// Sibling 2 under root 1 in the first loaded scene gives {0, 1, 2}. Vectors compare element by
// element, so a parent sorts before its children.
std::vector<int> HierarchyPath(const GameObject& object) {
    std::vector<int> path;
    for (const Transform* t = &object.transform(); t; t = t->parent()) path.push_back(t->GetSiblingIndex());
    std::vector<Scene*> scenes = SceneManager::Get().loadedScenes();
    auto it = std::find(scenes.begin(), scenes.end(), object.scene());
    // An object whose scene is not in the list gets the list's size as index, and so sorts after
    // the loaded scenes.
    path.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

struct ScreenMap {
    const Canvas& canvas;
    Vec2 operator()(Vec3 world) const { return canvas.WorldToScreen(world); }
};

struct ContextMap {
    const RenderContext& context;
    Vec2 operator()(Vec3 world) const { return context.WorldToScreen(world); }
};

struct LayoutVisitor {
    ScreenMap map;
    bool Enter(GameObject&, RectTransform* rt, const WalkState& s) {
        // A plain Transform has nothing to lay out, but objects below it may, so the walk goes on.
        if (!rt) return true;
        rt->Apply();
        for (const auto& ref : rt->parts().selectables)
            if (Selectable* sel = ref.get(); sel && Live(*sel)) sel->RefreshVisual(s.interactable);
        return true;
    }
    UiQuad Quad(RectTransform& rt) const { return detail::QuadOf(rt, map); }
    void PushClip(Rect) {}
    void PopClip() {}
};

template <class Map>
struct DrawVisitor {
    RenderDevice& device;
    Map map;
    bool Enter(GameObject&, RectTransform* rt, const WalkState& s) {
        // Alpha of zero leaves nothing to see further down, so the subtree is skipped.
        if (s.alpha <= 0) return false;
        if (!rt || rt->parts().graphics.empty()) return true;
        UiQuad quad = Quad(*rt);
        for (const auto& ref : rt->parts().graphics)
            if (Graphic* g = ref.get(); g && Live(*g)) g->Draw(device, quad, s.alpha);
        return true;
    }
    UiQuad Quad(RectTransform& rt) const { return detail::QuadOf(rt, map); }
    void PushClip(Rect r) { device.PushClip(r); }
    void PopClip() { device.PopClip(); }
};

// Each later hit replaces the earlier one, so the graphic left at the end of the walk is the
// topmost.
struct RaycastVisitor {
    ScreenMap map;
    Vec2 screen;
    Vec3 world;
    Graphic* hit = nullptr;
    bool Enter(GameObject& o, RectTransform* rt, const WalkState& s) {
        if (!s.blocksRaycasts || (s.clipped && !s.clip.Contains(screen))) return false;
        if (!rt) return true;
        // Graphics on one object share its rectangle, so the last eligible one stands for them all
        // and a single test is enough.
        Graphic* top = nullptr;
        for (const auto& ref : rt->parts().graphics)
            if (Graphic* g = ref.get(); g && g->raycastTarget && Live(*g)) top = g;
        // Testing in the object's local space keeps the answer right for rotated or scaled
        // rectangles.
        if (top && rt->rect().Contains(o.transform().InverseTransformPoint(world).xy())) hit = top;
        return true;
    }
    UiQuad Quad(RectTransform& rt) const { return detail::QuadOf(rt, map); }
    void PushClip(Rect) {}
    void PopClip() {}
};

}  // namespace

UiSystem* UiSystem::Current() { return WorldService<UiSystem>::Get(); }
UiSystem* UiSystem::Find() { return WorldService<UiSystem>::Find(); }

UiSystem::UiSystem() { Input::SetUiRaycaster(this); }

UiSystem::~UiSystem() {
    // The pointers are compared before renderer_ is followed, because a replaced render system may
    // no longer exist.
    if (renderer_ && RenderSystem::instance() == renderer_) {
        renderer_->overlay.Remove(overlayHandle_);
        renderer_->cameraDrawn.Remove(cameraHandle_);
    }
}

void UiSystem::Add(Canvas& canvas) {
    // A canvas added twice keeps one entry; a second would have it laid out and drawn twice.
    if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
    ConnectRenderer();
}

void UiSystem::Remove(Canvas& canvas) { std::erase(canvases_, &canvas); }

void UiSystem::ConnectRenderer() {
    RenderSystem* rs = RenderSystem::instance();
    if (rs == renderer_) return;
    renderer_ = rs;  // a previous render system was replaced: its events went with it
    if (!rs) return;
    rs->overlay.RemoveKey(this);  // in case this one was ours before
    rs->cameraDrawn.RemoveKey(this);
    overlayHandle_ = rs->overlay.Add([this](RenderDevice& d) { DrawOverlay(d); }, this);
    cameraHandle_ = rs->cameraDrawn.Add([this](Camera& c, RenderContext& ctx) { DrawForCamera(c, ctx); }, this);
}

void UiSystem::RunFrame() {
    ConnectRenderer();
    if (layoutFrame_ == Time::frameCount()) return;  // drawing this frame already laid out
    Layout();
    layoutFrame_ = Time::frameCount();
}

void UiSystem::LayoutForDraw(const RenderDevice& device) {
    // The sum grows with each picture begun: 7 frames and 2 targets make 9, and another target
    // makes 10, which forces a new layout within the same frame.
    std::int64_t pictures = device.stats().frames + device.stats().targets;
    if (layoutFrame_ == Time::frameCount() && layoutPictures_ == pictures) return;
    Layout();
    layoutFrame_ = Time::frameCount();
    layoutPictures_ = pictures;
}

void UiSystem::Layout() {
    roots_.clear();
    for (Canvas* c : canvases_) {
        if (!c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        c->UpdateRoot();
        Camera* camera = c->boundCamera();
        roots_.push_back({Ref<Canvas>(c), camera == nullptr, camera ? camera->depth : 0.f, c->sortingOrder,
                          HierarchyPath(c->gameObject())});
        LayoutVisitor visitor{{*c}};
        detail::Walk(c->gameObject(), {}, visitor);
    }
    // Camera canvases come before overlay ones, whatever their sortingOrder: one bound to a camera
    // with order 100 still lies beneath an overlay with order 0. Camera depth, order and hierarchy
    // then settle ties in turn.
    std::stable_sort(roots_.begin(), roots_.end(), [](const Root& a, const Root& b) {
        if (a.overlay != b.overlay) return b.overlay;
        if (a.depth != b.depth) return a.depth < b.depth;
        if (a.order != b.order) return a.order < b.order;
        return a.path < b.path;
    });
}

Graphic* UiSystem::Raycast(Vec2 screen) {
    for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) {
        Canvas* c = it->canvas.get();
        // roots_ dates from the last layout, so a canvas destroyed or disabled since then must be
        // skipped here.
        if (!c || !c->isActiveAndEnabled() || !c->pixelRect().Contains(screen)) continue;
        RaycastVisitor visitor{{*c}, screen, c->ScreenToWorld(screen)};
        detail::Walk(c->gameObject(), {}, visitor);
        if (visitor.hit) return visitor.hit;
    }
    return nullptr;
}

// With a context, points are projected by the camera being drawn; without one, by the canvas
// itself.
void UiSystem::DrawCanvas(Canvas& canvas, RenderDevice& device, const RenderContext* context) {
    if (context) {
        DrawVisitor<ContextMap> visitor{device, {*context}};
        detail::Walk(canvas.gameObject(), {}, visitor);
    } else {
        DrawVisitor<ScreenMap> visitor{device, {canvas}};
        detail::Walk(canvas.gameObject(), {}, visitor);
    }
}

void UiSystem::DrawOverlay(RenderDevice& device) {
    LayoutForDraw(device);
    for (const Root& r : roots_)
        if (Canvas* c = r.canvas.get(); c && c->isActiveAndEnabled() && !c->boundCamera()) DrawCanvas(*c, device, nullptr);
}

void UiSystem::DrawForCamera(const Camera& camera, RenderContext& context) {
    LayoutForDraw(context.device());
    for (const Root& r : roots_)
        if (Canvas* c = r.canvas.get(); c && c->isActiveAndEnabled() && c->boundCamera() == &camera)
            DrawCanvas(*c, context.device(), &context);
}

void UiSystem::ResetPress() {
    press_ = click_ = drag_ = nullptr;
    dragging_ = false;
}

bool UiSystem::ClaimPress(const PointerEventData& e) {
    ResetPress();
    Layout();
    Graphic* hit = Raycast(e.position);
    if (!hit) return false;
    GameObject& o = hit->gameObject();
    // The three searches are independent, so a press can belong to a button while the drag belongs
    // to a list around it.
    press_ = FindHandler<IPointerPressHandler>(o);
    click_ = FindHandler<IPointerClickHandler>(o);
    drag_ = FindHandler<IDragHandler>(o);
    if (auto* h = Resolve<IPointerPressHandler>(press_)) h->OnUiPointerDown(e);
    return true;
}

void UiSystem::Drag(const PointerEventData& e) {
    if (!dragging_) {
        auto* drag = Resolve<IDragHandler>(drag_);
        auto* press = Resolve<IPointerPressHandler>(press_);
        // With the default threshold of 10, a move of 6 across and 8 down measures exactly 10 and
        // starts the drag.
        if (drag && (e.position - e.pressPosition).Length() >= dragThreshold) {
            dragging_ = true;
            // The pressed control is let go and the click dropped before the drag begins, so
            // Release cannot report a click afterwards.
            if (press) press->OnUiPointerUp(e);
            press_ = click_ = nullptr;
            drag->OnUiBeginDrag(e);
        } else if (press) {
            Graphic* hit = Raycast(e.position);
            // Handlers are compared, not graphics, so moving between child graphics of one control
            // still counts as being over it.
            press->OnUiPointerOver(hit && FindHandler<IPointerPressHandler>(hit->gameObject()) == press_);
            return;
        }
    }
    // The event that starts a drag falls through to here, so OnUiDrag follows OnUiBeginDrag at
    // once.
    if (dragging_)
        if (auto* drag = Resolve<IDragHandler>(drag_)) drag->OnUiDrag(e);
}

void UiSystem::Release(const PointerEventData& e) {
    if (dragging_) {
        if (auto* drag = Resolve<IDragHandler>(drag_)) drag->OnUiEndDrag(e);
    } else {
        if (auto* press = Resolve<IPointerPressHandler>(press_)) press->OnUiPointerUp(e);
        if (auto* click = Resolve<IPointerClickHandler>(click_)) {
            Graphic* hit = Raycast(e.position);
            // A click needs the release to lead to the same handler as the press.
            if (hit && FindHandler<IPointerClickHandler>(hit->gameObject()) == click_) click->OnUiPointerClick(e);
        }
    }
    ResetPress();
}

bool UiSystem::Scroll(Vec2 screen, Vec2 delta) {
    Layout();
    Graphic* hit = Raycast(screen);
    // Unlike a press, a wheel turn over a graphic without a scroll handler is not taken.
    auto* handler = hit ? Resolve<IScrollHandler>(FindHandler<IScrollHandler>(hit->gameObject())) : nullptr;
    if (handler) handler->OnUiScroll(screen, delta);
    return handler != nullptr;
}

}  // namespace engine::ui
