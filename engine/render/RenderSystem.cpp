/*
 * Draws frames by walking the cameras in depth order and, for each, culling, sorting and drawing
 * the renderers. Collect must run before DrawView, which reads the lists it fills. The World's
 * Render hook drives this through Render, while screenshots call DrawFrame directly and skip
 * EndFrame.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/LiveList.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowRenderDevice.h"

namespace engine {
namespace {
// Touching edges count as overlap here, so culling keeps a renderer on the view's border and one
// with zero-size bounds inside it.
bool Overlaps(Rect a, Rect b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
}  // namespace

// A null device is replaced by a NullRenderDevice, so device_ is never null. previous_ takes the
// old instance before current_ is overwritten in the body.
RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> device)
    : device_(device ? std::move(device) : std::make_unique<NullRenderDevice>(Screen::width(), Screen::height())),
      world_(&World::Get()),
      worldSerial_(world_->serial()),
      previous_(current_) {
    hook_ = world_->AddHook(World::Phase::Render, [this] { Render(); });
    current_ = this;
}

// The serial is compared as well as the pointer, since a later World could occupy the same address
// and would not know this hook.
RenderSystem::~RenderSystem() {
    // A World that went first took its hooks with it.
    if (World* w = World::TryGet(); w == world_ && w->serial() == worldSerial_) w->RemoveHook(hook_);
    // Brings back the system that was current before, which works out when nested systems are
    // destroyed in reverse order.
    current_ = previous_;
}

RenderSystem* RenderSystem::instance() { return current_; }

std::unique_ptr<RenderDevice> RenderSystem::CreateDevice(RenderBackend backend, const std::string& title) {
    int w = Screen::width(), h = Screen::height();
    if (backend == RenderBackend::Null) return std::make_unique<NullRenderDevice>(w, h);
    if (backend == RenderBackend::Window) {
        if (auto window = WindowRenderDevice::Open(title, w, h)) return window;
        log::Warning("no window: drawing off-screen instead");
    }
    return std::make_unique<OffscreenRenderDevice>(w, h);
}

void RenderSystem::Render() {
    if (!drawEveryFrame) return;
    DrawFrame();
    device_->EndFrame();
}

// Copies the pointers, so drawing walks vectors that do not change with the live lists. They hold
// only while the objects live, hence a new collection for each frame or DrawCamera call.
void RenderSystem::Collect() {
    World& world = World::Get();
    const auto& renderers = world.Live<Renderer>().InHierarchyOrder();
    const auto& masks = world.Live<SpriteMask>().items();
    renderers_.assign(renderers.begin(), renderers.end());
    masks_.assign(masks.begin(), masks.end());
}

void RenderSystem::DrawFrame() {
    const int w = Screen::width(), h = Screen::height();
    device_->BeginFrame(w, h);
    Collect();
    std::vector<Camera*> cameras = Camera::allCameras();
    std::erase_if(cameras, [](Camera* c) { return c->targetWidth > 0 && c->targetHeight > 0; });  // drawn when captured
    std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    // One camera that clears the full normalised rectangle replaces every pixel, so the black
    // clear would be wasted. Otherwise it removes what earlier frames left outside the viewports.
    bool covered = std::any_of(cameras.begin(), cameras.end(), [](Camera* c) {
        Rect r = c->rect;
        return c->clearColor && r.x <= 0 && r.y <= 0 && r.x + r.width >= 1 && r.y + r.height >= 1;
    });
    if (!covered) device_->Clear(Color::black());
    for (Camera* camera : cameras) {
        Rect r = camera->rect;
        // Scales the normalised rectangle to pixels: {0.5, 0, 0.5, 1} on an 800 x 600 screen
        // becomes {400, 0, 400, 600}.
        DrawView(*camera, {r.x * static_cast<float>(w), r.y * static_cast<float>(h), r.width * static_cast<float>(w),
                             r.height * static_cast<float>(h)});
    }
    overlay(*device_);
}

void RenderSystem::DrawCamera(Camera& camera, Rect viewport) {
    Collect();
    DrawView(camera, viewport);
}

void RenderSystem::DrawView(Camera& camera, Rect viewport) {
    // The clip must come before Clear, which fills everything inside it; otherwise a split-screen
    // camera would wipe its neighbours.
    device_->PushClip(viewport);
    if (camera.clearColor) device_->Clear(camera.backgroundColor);
    std::vector<Rect> maskBoxes;
    for (SpriteMask* m : masks_) maskBoxes.push_back(m->bounds());
    RenderContext context(*device_, camera, viewport, std::move(maskBoxes));
    Rect view = context.view();
    visible_.clear();
    for (Renderer* r : renderers_)
        if (Overlaps(r->bounds(), view)) visible_.push_back({r, r->sortingOrder, r->transform().position().z});
    // Orders 0, 0, 1 with z 5, 9, 20 draw as 9, 5, 20. Stability keeps full ties in hierarchy
    // order.
    std::stable_sort(visible_.begin(), visible_.end(), [](const Entry& a, const Entry& b) {
        return a.order != b.order ? a.order < b.order : a.z > b.z;
    });
    for (const Entry& e : visible_) e.renderer->Draw(context);
    // Raised before PopClip, so listeners draw inside the viewport too.
    cameraDrawn(camera, context);
    device_->PopClip();
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
    DrawFrame();
    std::shared_ptr<Texture> pixels = device_->ReadPixels();
    if (!pixels) {
        log::Error("screenshot '" + path + "' not written: this render back end keeps no pixels");
        return false;
    }
    return pixels->SavePng(path);
}

}  // namespace engine
