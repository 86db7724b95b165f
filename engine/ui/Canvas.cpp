/*
 * Registers a canvas with the UI system while it is enabled and turns the viewport into the root's
 * scale, size and position. UpdateRoot does the main work: it claims the RectTransform, reads
 * pixelRect, settles the scale, then writes the Transform. The conversions all ask boundCamera
 * afresh, so a camera that goes inactive switches them to overlay rules at the next call.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::OnEnable() {
    if (!RectTransform::Of(gameObject())) gameObject().AddComponent<RectTransform>();
    if (UiSystem* ui = UiSystem::Current()) ui->Add(*this);
    UpdateRoot();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Remove(*this);
    // Cleared only while this canvas is the driver, so a claim held by another one survives.
    if (auto* rt = RectTransform::Of(gameObject()); rt && rt->drivenBy_ == this) rt->drivenBy_ = nullptr;
}

bool Canvas::isRootCanvas() const {
    // Disabled canvases above are passed over, so a canvas nested under one acts as a root.
    for (Transform* p = transform().parent(); p; p = p->parent())
        if (auto* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
    return true;
}

Camera* Canvas::boundCamera() const {
    if (renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
    Camera* camera = worldCamera.get();
    return camera && camera->isActiveAndEnabled() ? camera : nullptr;
}

Rect Canvas::pixelRect() const {
    Camera* camera = boundCamera();
    if (!camera) return {0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
    float w = static_cast<float>(camera->targetWidth > 0 ? camera->targetWidth : Screen::width());
    float h = static_cast<float>(camera->targetHeight > 0 ? camera->targetHeight : Screen::height());
    // The camera's rect is a fraction of its target: x 0.5 and width 0.5 on 1000 pixels give 500
    // and 500.
    Rect r = camera->rect;
    return {r.x * w, r.y * h, r.width * w, r.height * h};
}

Vec2 Canvas::WorldToScreen(Vec3 world) const {
    Camera* camera = boundCamera();
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

Vec3 Canvas::ScreenToWorld(Vec2 screen) const {
    Camera* camera = boundCamera();
    return camera ? camera->ScreenToWorldPoint({screen.x, screen.y, 0}) : Vec3{screen.x, screen.y, 0};
}

void Canvas::UpdateRoot() {
    bool root = isRootCanvas();
    auto* rt = RectTransform::Of(gameObject());
    if (rt) rt->drivenBy_ = root ? this : nullptr;
    if (!root) return;
    Rect px = pixelRect();
    if (auto* scaler = GetComponent<CanvasScaler>(); scaler && scaler->enabled())
        scaleFactor = scaler->ScaleFor({px.width, px.height});
    // Zero or negative scales would spoil the division below, so 1 replaces them. At scale 2, 1080
    // pixels become 540 units.
    float scale = scaleFactor > 0 ? scaleFactor : 1;
    size_ = {px.width / scale, px.height / scale};

    Transform& t = transform();
    Vec2 centre{px.x + px.width / 2, px.y + px.height / 2};
    float worldScale = scale;
    Vec3 at{centre.x, centre.y, t.position().z};
    if (Camera* camera = boundCamera()) {
        Vec3 w = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
        at = {w.x, w.y, at.z};
        // orthographicSize is half the view's height, so this factor is world units per pixel:
        // size 5 over 1000 pixels gives 0.01.
        worldScale *= 2 * camera->orthographicSize / static_cast<float>(std::max(1, camera->pixelHeight()));
    }
    Vec3 parentScale = t.parent() ? t.parent()->lossyScale() : Vec3::one();
    auto per = [](float s, float p) { return p != 0 ? s / p : s; };
    t.SetLocalEulerAngles({});
    // SetLocalScale is relative to the parent, so dividing by the parent's scale cancels it; a
    // zero parent scale is left undivided.
    t.SetLocalScale({per(worldScale, parentScale.x), per(worldScale, parentScale.y), 1});
    t.SetPosition(at);
}

void Canvas::ForceUpdateCanvases() {
    if (UiSystem* ui = UiSystem::Find()) ui->Layout();
}

}  // namespace engine::ui
