#pragma once
// A headless world with a main camera at the origin (size 5 on the default 1080 x 1920 screen)
// and a finger, plus behaviours that log the pointer hooks they get.
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PointerDriver.h"

namespace vorn::testing {

using Log = std::vector<std::string>;

class PointerLog : public engine::Behaviour {
public:
    explicit PointerLog(Log& log) : log_(log) {}
    void OnPointerDown(const engine::PointerEventData&) override {
        log_.push_back(name() + " down");
    }
    void OnPointerDrag(const engine::PointerEventData& e) override {
        log_.push_back(name() + " drag");
        lastDrag = e;
    }
    void OnPointerUp(const engine::PointerEventData&) override { log_.push_back(name() + " up"); }
    engine::PointerEventData lastDrag;

private:
    Log& log_;
};

class InputTest : public HeadlessTest {
protected:
    InputTest() : finger(world()) {
        engine::Screen::Set(1080, 1920, 420);
        auto& cam = Make("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
    }
    // A 1 x 1 box at `at` whose object logs its pointer hooks.
    engine::BoxCollider2D& Target(const std::string& name, engine::Vec3 at) {
        auto& go = Make(name);
        go.transform().SetPosition(at);
        go.AddComponent<PointerLog>(log);
        return go.AddComponent<engine::BoxCollider2D>();
    }
    Log Take() { return std::exchange(log, {}); }

    engine::Camera* camera = nullptr;
    PointerDriver finger;
    Log log;
};

}  // namespace vorn::testing
