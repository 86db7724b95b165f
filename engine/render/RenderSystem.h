#pragma once
// Draws the world once a frame in the World's Render phase: each enabled camera (by depth,
// skipping cameras that render into a target) clears its viewport to its background colour and
// draws the renderers it sees; then the overlay (screen-space UI) is drawn over everything.
// The frame is the size of engine::Screen. One render system at a time, like the World.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/render/RenderDevice.h"

namespace engine {

class Camera;
class RenderContext;
class Renderer;
class SpriteMask;

enum class RenderBackend { Window, Offscreen, Null };

class RenderSystem {
public:
    // Hooks into the current World's Render phase until destroyed.
    explicit RenderSystem(std::unique_ptr<RenderDevice> device);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    static RenderSystem* instance();
    // A device of the screen's size. A window that cannot open falls back to off-screen (logged).
    static std::unique_ptr<RenderDevice> CreateDevice(RenderBackend backend, const std::string& title = "Vorn");

    RenderDevice& device() { return *device_; }
    // Off: frames are drawn only for screenshots and captures (fast headless runs).
    bool drawEveryFrame = true;

    // Draws and shows one frame (what the Render hook does).
    void Render();
    // Draws the frame into the device without showing it.
    void DrawFrame();
    // Draws one camera's view into `viewport` of the current target.
    void DrawCamera(Camera& camera, Rect viewport);
    // Writes the current frame as a PNG; false (logged) when it cannot, e.g. on the null device.
    bool SaveScreenshot(const std::string& path);

    // After a camera's renderers, for canvases bound to that camera.
    Event<Camera&, RenderContext&> cameraDrawn;
    // After every camera, for screen-space canvases.
    Event<RenderDevice&> overlay;

private:
    struct Entry {
        Renderer* renderer;
        int order;
        float z;
    };
    void Collect();
    void DrawView(Camera& camera, Rect viewport);
    static inline RenderSystem* current_ = nullptr;

    std::unique_ptr<RenderDevice> device_;
    World* world_;
    std::uint64_t worldSerial_;
    World::HookId hook_;
    RenderSystem* previous_;
    std::vector<Renderer*> renderers_;  // live ones, hierarchy order
    std::vector<SpriteMask*> masks_;
    std::vector<Entry> visible_;
};

}  // namespace engine
