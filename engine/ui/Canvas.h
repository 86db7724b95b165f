#pragma once
// The root of a UI tree. An overlay canvas covers the screen and is drawn over every camera; a
// canvas bound to a camera covers that camera's viewport, is drawn right after that camera's
// renderers and lies in its world (a bound canvas without a live camera acts as an overlay).
// Canvases draw in sortingOrder (then hierarchy order), later on top; the pointer is offered to
// the topmost first. A canvas under another canvas is part of that one.
//
// A root canvas drives its own Transform: world units are screen pixels for an overlay, the
// camera's world for a bound canvas, and its rectangle is the viewport in canvas units
// (pixels / scaleFactor, the scale coming from a CanvasScaler on the same object when present).
#include <cstdint>

#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/text/Enum.h"

namespace engine::ui {

enum class RenderMode : std::uint8_t { ScreenSpaceOverlay, ScreenSpaceCamera };

class Canvas : public Behaviour {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> worldCamera;
    int sortingOrder = 0;
    float scaleFactor = 1;

    void OnEnable() override;
    void OnDisable() override;

    bool isRootCanvas() const;
    // The camera this canvas is drawn with, or null for an overlay.
    Camera* boundCamera() const;
    // The viewport in screen pixels.
    Rect pixelRect() const;
    // The rectangle's size in canvas units (as of the last UpdateRoot).
    Vec2 size() const { return size_; }

    // Screen pixels of a world point of this canvas's tree, and back.
    Vec2 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec2 screen) const;

    // Takes the scale and viewport of now and places the root Transform accordingly.
    void UpdateRoot();
    // Lays out every canvas now (the frame does it before input and before drawing).
    static void ForceUpdateCanvases();

private:
    Vec2 size_;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::RenderMode> {
    using E = engine::ui::RenderMode;
    static constexpr engine::EnumMember<E> members[] = {{E::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
                                                        {E::ScreenSpaceCamera, "ScreenSpaceCamera"}};
};
