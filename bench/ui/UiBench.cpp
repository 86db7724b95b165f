// Frame cost of a menu-sized UI: lay-out, control visuals and drawing (null device), hit tests
// and rich-text parsing.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

using namespace engine;

// The returned reference lets callers add more components through gameObject(). With active false
// the object is inactive from creation, so components added to it are not awoken.
ui::RectTransform& Rect(const char* name, Transform& parent, Vec2 at, Vec2 size, bool active = true) {
    auto& rt = GameObject::Create(name, &parent, nullptr, active).AddComponent<ui::RectTransform>();
    rt.anchoredPosition = at;
    rt.sizeDelta = size;
    return rt;
}

// A canvas with 200 labelled buttons and a 500-row list of two buttons per row.
struct Menu {
    // Members are built in this order and destroyed in reverse, so the renderer is gone before the
    // world is.
    World world;
    RenderSystem render{std::make_unique<NullRenderDevice>(1080, 1920)};
    ui::ScrollList* list = nullptr;

    Menu() {
        Screen::Set(1080, 1920, 420);
        auto& canvasGo = GameObject::Create("Canvas");
        canvasGo.AddComponent<ui::Canvas>();
        Transform& root = canvasGo.transform();
        for (int i = 0; i < 200; ++i) {
            // Ten columns 100 apart and twenty rows 90 apart, so 90 by 80 buttons never touch: i =
            // 0 sits at (-450, -900), i = 199 at (450, 810).
            auto& b = Rect("Button", root, {float(i % 10) * 100 - 450, float(i / 10) * 90 - 900}, {90, 80});
            b.gameObject().AddComponent<ui::Image>();
            b.gameObject().AddComponent<ui::Button>();
            auto& label = Rect("Label", b.transform(), {0, 0}, {90, 80}).gameObject().AddComponent<ui::Text>();
            label.text = "Level <color=#FF0000>" + std::to_string(i) + "</color>";
        }
        auto& listRect = Rect("List", root, {0, 0}, {800, 1200});
        listRect.gameObject().AddComponent<ui::Image>();
        list = &listRect.gameObject().AddComponent<ui::ScrollList>();
        auto& content = Rect("Content", listRect.transform(), {0, 0}, {0, 0});
        // The row is created inactive because it only serves as the template below; its buttons
        // are inactive in the hierarchy with it.
        auto& row = Rect("Row", content.transform(), {0, 0}, {800, 150}, false);
        for (float x : {-200.f, 200.f}) {
            auto& b = Rect("Level", row.transform(), {x, 0}, {300, 140});
            b.gameObject().AddComponent<ui::Image>();
            b.gameObject().AddComponent<ui::Button>();
        }
        list->content = &content;
        list->rowTemplate = &row.gameObject();
        list->totalCount = 500;
        // Start hooks wait for the first Update phase, so these frames keep that one-time work out
        // of the timed loops.
        world.StepFrames(2);
    }
};

void BM_FrameWithMenu(benchmark::State& state) {
    Menu menu;
    float p = 0;
    for (auto _ : state) {
        // Moves the list every frame so that no frame repeats the last position: 0, 37, 74 and so
        // on up to 60,014, the first value past 60,000, then back to 0.
        p = p > 60000 ? 0 : p + 37;
        menu.list->SetScrollPosition(p);
        menu.world.Step();
    }
}
BENCHMARK(BM_FrameWithMenu)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    Menu menu;
    ui::UiSystem* ui = ui::UiSystem::Find();
    int i = 0;
    for (auto _ : state) {
        // Each step tests another point inside the 1080 by 1920 screen: i = 300 gives (300, 180),
        // since 2100 wraps at 1920.
        benchmark::DoNotOptimize(ui->Raycast({float(i % 1080), float((i * 7) % 1920)}));
        ++i;
    }
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMicrosecond);

void BM_ParseRichText(benchmark::State& state) {
    // Built outside the loop so only parsing is timed. It mixes named colours, a nested hex colour
    // and a two-digit hex value.
    const std::string text =
        "[<color=green>Ads</color>] <color=white>Interstitial <color=#EC0000>failed</color> to load: no fill, "
        "retrying in 8 s</color> <color=#12>broken</color>";
    for (auto _ : state) benchmark::DoNotOptimize(ui::ParseRichText(text, Color::white()));
}
BENCHMARK(BM_ParseRichText);

}  // namespace
