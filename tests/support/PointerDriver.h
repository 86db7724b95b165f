#pragma once
// A finger for tests: presses, drags and releases at world points or on objects, through the
// main camera, stepping one frame per action so each pointer hook runs before it returns. It
// steps the current world, so a fixture that starts a new run keeps its finger.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace vorn::testing {

class PointerDriver {
public:
    PointerDriver() = default;
    explicit PointerDriver(engine::World&) {}

    void PressAt(engine::Vec3 world);
    // At the centre of the object's first collider, or at its position without one.
    void Press(const engine::GameObject& object);
    // Moves in `frames` even steps, one frame each.
    void DragTo(engine::Vec3 world, int frames = 1);
    void DragOnto(const engine::GameObject& object, int frames = 1);
    void Release();
    void Tap(const engine::GameObject& object);

    // Screen-pixel forms, for UI and swipe tests.
    void PressScreen(engine::Vec2 screen);
    void MoveScreen(engine::Vec2 screen, int frames = 1);

    static engine::Vec2 ToScreen(engine::Vec3 world);
    static engine::Vec3 AimOf(const engine::GameObject& object);

private:
    engine::Vec2 screen_;
};

}  // namespace vorn::testing
