// Off-screen frames of a busy scene: 300 sprites (emoji and shapes, some turned or faded) and
// 50 texts in the game's scripts, at a phone screen of range(0) x range(1) pixels. Each
// iteration draws one whole frame; "fps" is frames per second on one core.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

// Times whole frames drawn into an off-screen device, with the sprites placed as scene objects and
// the texts drawn by an overlay callback. Scene holds the world, the render system and the
// laid-out texts with their boxes, paired by index. BM_OffscreenFrame registers the callback,
// draws one untimed frame and then times DrawFrame alone. Its third argument decides whether the
// callback draws the stored layouts or first lays each text out again.
constexpr const char* kKeys[] = {"emoji:👰", "emoji:🤵", "emoji:🌹", "emoji:🐶", "emoji:🍎", "emoji:⭐",
                                 "emoji:🚪", "emoji:🔑", "emoji:💍", "emoji:👧",
                                 "shape:roundrect:#FFAA00:120:80:20", "shape:circle:#22CC88:100",
                                 "shape:roundrect:#3366CC:60:60:10", "shape:circle:#CC3344:64"};
constexpr const char* kTexts[] = {"Level 12", "Hint", "Bahasa Indonesia", "русский", "Việt Nam", "عَرَبِيّ",
                                  "中国话", "日本語", "한국어", "Türkiye", "Skip level?", "Time 00:42"};

struct Scene {
    World world;
    RenderSystem system;
    std::vector<TextLayout> texts;
    std::vector<Rect> boxes;

    // The comma expression sets the screen size before the device is made. The world is declared
    // before the system, so it is constructed first and destroyed last.
    Scene(int w, int h) : system((Screen::Set(w, h, 420), std::make_unique<OffscreenRenderDevice>(w, h))) {
        auto& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>().orthographicSize = 5;
        std::mt19937 rng(7);
        std::uniform_real_distribution<float> x(-2.6f, 2.6f), y(-4.8f, 4.8f), px(0, 1);
        for (int i = 0; i < 300; ++i) {
            auto& go = GameObject::Create("Sprite");
            go.transform().SetPosition({x(rng), y(rng), static_cast<float>(i % 5)});
            go.transform().SetLocalScale({0.5f, 0.5f, 1});
            if (i % 10 == 0) go.transform().SetLocalEulerAngles({0, 0, 15});
            auto& r = go.AddComponent<SpriteRenderer>();
            r.sprite = SpriteCache::Load(kKeys[i % std::size(kKeys)]);
            r.sortingOrder = i % 3;
            // Fades 43 sprites. With 14 keys, multiples of 7 land only on entries 0 and 7, so the
            // faded sprites are all emoji.
            if (i % 7 == 0) r.color.a = 0.7f;
        }
        for (int i = 0; i < 50; ++i) {
            TextStyle style;
            style.fontSize = static_cast<float>(24 + (i % 3) * 4);
            style.alignment = TextAnchor::MiddleCenter;
            texts.push_back(LayoutText(kTexts[i % std::size(kTexts)], style, {1, 1, 1, 1}));
            // Subtracting the box size keeps the box on screen: at width 540 the left edge falls
            // between 0 and 340, so the right edge is at most 540.
            boxes.push_back({px(rng) * static_cast<float>(w - 200), px(rng) * static_cast<float>(h - 40), 200, 40});
        }
    }
    ~Scene() { Screen::Set(1080, 1920, 420); }
};

void BM_OffscreenFrame(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    bool relayout = state.range(2) != 0;
    // The callback holds references to locals of this function, so frames may be drawn with it
    // only while the function runs.
    scene.system.overlay.Add([&](RenderDevice& device) {
        for (std::size_t i = 0; i < scene.texts.size(); ++i) {
            // The new layout is finished before it is assigned, so its style can be read from the
            // entry it replaces.
            if (relayout) scene.texts[i] = LayoutText(kTexts[i % std::size(kTexts)], scene.texts[i].style);
            device.DrawText(scene.texts[i], scene.boxes[i]);
        }
    });
    scene.system.DrawFrame();  // warm the glyph atlas
    for (auto _ : state) scene.system.DrawFrame();
    state.counters["fps"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

// width, height, texts laid out again every frame (0/1)
BENCHMARK(BM_OffscreenFrame)->Args({540, 960, 0})->Args({540, 960, 1})->Args({1080, 1920, 0})->Unit(benchmark::kMillisecond);
