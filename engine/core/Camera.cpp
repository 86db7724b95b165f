/*
 * Converts points between world, viewport and screen space for an unrotated orthographic view, and
 * finds cameras in the current world. The screen conversions only add the viewport rectangle and
 * pixel size, leaving the rest to the viewport pair. allCameras and main share one ordered walk,
 * which main cuts short at its first match.
 */
#include "engine/core/Camera.h"

#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"

namespace engine {

int Camera::pixelWidth() const {
    return static_cast<int>((targetWidth > 0 ? targetWidth : Screen::width()) * rect.width);
}
int Camera::pixelHeight() const {
    return static_cast<int>((targetHeight > 0 ? targetHeight : Screen::height()) * rect.height);
}
float Camera::aspect() const {
    int h = pixelHeight();
    // A zero height gives a square aspect instead of a division by zero.
    return h > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(h) : 1.f;
}

// Viewport 0 to 1 maps to -1 to 1 around the camera. With size 5 on a 1080 by 1920 screen halfW is
// 2.8125, so x = 1 lands 2.8125 right of the centre. z is a distance from the camera's own z.
Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {c.x + (v.x * 2 - 1) * halfW, c.y + (v.y * 2 - 1) * halfH, c.z + v.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 w) const {
    Vec3 c = transform().position();
    float halfH = orthographicSize, halfW = orthographicSize * aspect();
    return {((w.x - c.x) / halfW + 1) / 2, ((w.y - c.y) / halfH + 1) / 2, w.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 s) const {
    float px = static_cast<float>(targetWidth > 0 ? targetWidth : Screen::width());
    float py = static_cast<float>(targetHeight > 0 ? targetHeight : Screen::height());
    // Undoes the camera's rectangle: for one covering the right half of a 1080 screen, pixel 810
    // gives (0.75 - 0.5) / 0.5 = 0.5, its middle.
    Vec3 v{(s.x / px - rect.x) / rect.width, (s.y / py - rect.y) / rect.height, s.z};
    return ViewportToWorldPoint(v);
}

Vec3 Camera::WorldToScreenPoint(Vec3 w) const {
    float px = static_cast<float>(targetWidth > 0 ? targetWidth : Screen::width());
    float py = static_cast<float>(targetHeight > 0 ? targetHeight : Screen::height());
    Vec3 v = WorldToViewportPoint(w);
    return {(v.x * rect.width + rect.x) * px, (v.y * rect.height + rect.y) * py, v.z};
}

namespace {
// Hierarchy order with the active scene's cameras first.
template <class Visit>
void VisitCameras(Visit&& visit) {
    World* world = World::TryGet();
    if (!world) return;
    const std::vector<Camera*>& cameras = world->Live<Camera>().InHierarchyOrder();
    const Scene* active = &world->scenes().GetActiveScene();
    // Two passes over one list put the active scene first and keep hierarchy order within each
    // group. A visitor returning false ends both.
    for (bool inActive : {true, false})
        for (Camera* c : cameras)
            if ((c->gameObject().scene() == active) == inActive && !visit(c)) return;
}
}  // namespace

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    VisitCameras([&](Camera* c) {
        out.push_back(c);
        return true;
    });
    return out;
}

Camera* Camera::main() {
    Camera* found = nullptr;
    VisitCameras([&](Camera* c) {
        if (c->CompareTag("MainCamera")) found = c;
        return !found;
    });
    return found;
}

}  // namespace engine
