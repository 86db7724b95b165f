#pragma once
// The UI of one World: its canvases, their lay-out, the pointer (offered UI-first by
// engine/input), the wheel, and drawing through the render system's overlay and per-camera
// hooks. Made when the first canvas of a World is switched on; lives as long as the World.
//
// Each frame in the Render phase (and before a press is hit-tested) every root canvas lays out
// its tree top-down and controls refresh their visuals. A press goes to the topmost graphic
// with raycastTarget under the pointer (canvases topmost first, then hierarchy order, later on
// top; a CanvasGroup with blocksRaycasts off and a RectMask2D it falls outside of both hide a
// graphic from the pointer). Such a press is the UI's even without a handler, so world colliders
// under UI never get it. Its handlers are the nearest on the graphic's object or ancestors.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/input/UiRaycaster.h"

namespace engine {
class Camera;
class RenderContext;
class RenderDevice;
class RenderSystem;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;

class UiSystem final : public UiRaycaster {
public:
    static constexpr World::Phase kPhase = World::Phase::Render;
    // The current World's UI, made if needed; null without a World.
    static UiSystem* Current();
    static UiSystem* Find();

    UiSystem();
    ~UiSystem() override;

    // Pixels the held pointer must travel before a drag starts (and a click is cancelled).
    float dragThreshold = 10;

    void RunFrame();
    void Layout();
    // The topmost graphic that takes the pointer at a screen point, as of the last lay-out.
    Graphic* Raycast(Vec2 screen);
    // A wheel turn at a screen point; true when a scroll handler took it.
    bool Scroll(Vec2 screen, Vec2 delta);

    void DrawOverlay(RenderDevice& device);
    void DrawForCamera(const Camera& camera, RenderContext& context);

    bool ClaimPress(const PointerEventData& press) override;
    void Drag(const PointerEventData& e) override;
    void Release(const PointerEventData& e) override;

    void Add(Canvas& canvas);
    void Remove(Canvas& canvas);

private:
    struct Root {
        Ref<Canvas> canvas;
        bool overlay;
        float depth;
        int order;
        std::vector<int> path;  // scene, then sibling indices: hierarchy order
    };
    void ConnectRenderer();
    // Once for each picture the device begins (a frame or an off-screen target).
    void LayoutForDraw(const RenderDevice& device);
    void DrawCanvas(Canvas& canvas, RenderDevice& device, const RenderContext* context);
    void ResetPress();

    std::vector<Canvas*> canvases_;  // enabled ones; each removes itself when disabled
    std::vector<Root> roots_;        // root canvases, bottom first, as of the last lay-out
    std::int64_t layoutFrame_ = -1;             // frame of the last lay-out for drawing
    std::int64_t layoutPictures_ = -1;          // device frames + targets begun at that lay-out
    RenderSystem* renderer_ = nullptr;
    EventHandle overlayHandle_ = 0, cameraHandle_ = 0;

    Ref<Component> press_, click_, drag_;
    bool dragging_ = false;
};

}  // namespace engine::ui
