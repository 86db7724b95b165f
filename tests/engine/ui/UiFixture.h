#pragma once
// A headless world on a 1080 x 1920 screen with helpers that build UI trees in code and a finger
// that presses in screen pixels.
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/PointerDriver.h"

namespace vorn::testing {

class UiTest : public HeadlessTest {
protected:
    UiTest() : finger(world()) { engine::Screen::Set(1080, 1920, 420); }
    ~UiTest() override { engine::Screen::Set(1080, 1920, 420); }

    // An overlay canvas scaled against a 1080 x 1920 reference.
    engine::ui::Canvas& MakeCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto& go = Make(name);
        auto& scaler = go.AddComponent<engine::ui::CanvasScaler>();
        scaler.uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
        scaler.referenceResolution = {1080, 1920};
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        canvas.sortingOrder = sortingOrder;
        return canvas;
    }

    // A centre-anchored rectangle.
    engine::ui::RectTransform& MakeRect(const std::string& name, engine::Component& parent, engine::Vec2 at,
                                        engine::Vec2 size, bool active = true) {
        auto& go = Make(name, &parent.transform(), active);
        auto& rt = go.AddComponent<engine::ui::RectTransform>();
        rt.anchoredPosition = at;
        rt.sizeDelta = size;
        return rt;
    }

    engine::ui::Image& MakeImage(const std::string& name, engine::Component& parent, engine::Vec2 at,
                                 engine::Vec2 size) {
        return MakeRect(name, parent, at, size).gameObject().AddComponent<engine::ui::Image>();
    }

    engine::ui::Button& MakeButton(const std::string& name, engine::Component& parent, engine::Vec2 at,
                                   engine::Vec2 size = {200, 100}, bool active = true) {
        auto& go = MakeRect(name, parent, at, size, active).gameObject();
        go.AddComponent<engine::ui::Image>();
        return go.AddComponent<engine::ui::Button>();
    }

    // Screen pixel of a canvas point when the canvas is at scale 1 on the 1080 x 1920 screen.
    static engine::Vec2 Screen(engine::Vec2 canvas) { return {540 + canvas.x, 960 + canvas.y}; }

    void Tap(engine::Vec2 screen) {
        finger.PressScreen(screen);
        finger.Release();
    }

    PointerDriver finger;
};

}  // namespace vorn::testing
