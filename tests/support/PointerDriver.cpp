/*
 * Turns objects and world points into screen positions and injects pointer events there, stepping
 * the current world after each one. The object forms go through AimOf to the world forms, those
 * through ToScreen to the screen forms, which do the injecting. screen_ carries the last position
 * from a press through its moves to the release.
 */
#include "tests/support/PointerDriver.h"

#include <gtest/gtest.h>

#include "engine/core/Camera.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"

namespace vorn::testing {

using engine::Input;
using engine::Vec2;
using engine::Vec3;

Vec2 PointerDriver::ToScreen(Vec3 world) {
    engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr) << "PointerDriver needs a main camera";
    // EXPECT_NE does not stop the test, so the null case still needs a value to return.
    return camera ? camera->WorldToScreenPoint(world).xy() : world.xy();
}

Vec3 PointerDriver::AimOf(const engine::GameObject& object) {
    if (auto* c = object.GetComponent<engine::Collider2D>()) {
        engine::Rect b = c->bounds();
        return {b.x + b.width / 2, b.y + b.height / 2, 0};
    }
    return object.transform().position();
}

void PointerDriver::PressAt(Vec3 world) {
    PressScreen(ToScreen(world));
}
void PointerDriver::Press(const engine::GameObject& object) {
    PressAt(AimOf(object));
}
void PointerDriver::DragTo(Vec3 world, int frames) {
    MoveScreen(ToScreen(world), frames);
}
void PointerDriver::DragOnto(const engine::GameObject& object, int frames) {
    DragTo(AimOf(object), frames);
}

void PointerDriver::Tap(const engine::GameObject& object) {
    Press(object);
    Release();
}

void PointerDriver::PressScreen(Vec2 screen) {
    screen_ = screen;
    Input::InjectPointerDown(screen);
    engine::World::Get().Step();
}

void PointerDriver::MoveScreen(Vec2 screen, int frames) {
    Vec2 from = screen_;
    // From x = 0 to 100 in 4 frames it visits 25, 50, 75, 100; with 0 frames nothing moves.
    for (int i = 1; i <= frames; ++i) {
        screen_ = from + (screen - from) * (static_cast<float>(i) / static_cast<float>(frames));
        Input::InjectPointerMove(screen_);
        engine::World::Get().Step();
    }
}

void PointerDriver::Release() {
    Input::InjectPointerUp(screen_);
    engine::World::Get().Step();
}

}  // namespace vorn::testing
