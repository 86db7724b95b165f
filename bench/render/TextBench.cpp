// Text shaping + layout of one label, and drawing 50 labels of 30 glyphs from the glyph atlas
// into an off-screen 540 x 960 frame.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Text.h"

using namespace engine;

namespace {

void Layout(benchmark::State& state, const char* text) {
    TextStyle style;
    style.fontSize = 28;
    style.maxWidth = 400;
    for (auto _ : state) benchmark::DoNotOptimize(LayoutText(text, style));
}

// 60 characters of Latin; 40 of Arabic.
void BM_LayoutLatin60(benchmark::State& state) {
    Layout(state, "The quick brown fox jumps over the lazy dog, then naps a bit");
}
void BM_LayoutArabic40(benchmark::State& state) { Layout(state, "مرحبا بكم في اللعبة الجديدة، هيا نلعب مع"); }

void BM_DrawLabelsFromAtlas(benchmark::State& state) {
    OffscreenRenderDevice device(540, 960);
    TextStyle style;
    style.fontSize = 24;
    std::vector<TextLayout> labels;
    std::vector<Rect> boxes;
    for (int i = 0; i < 50; ++i) {
        labels.push_back(LayoutText("Level " + std::to_string(i) + " done: well played, friend", style));
        boxes.push_back({static_cast<float>(i % 2) * 200, static_cast<float>(i) * 18, 340, 40});
    }
    auto frame = [&] {
        device.BeginFrame(540, 960);
        for (std::size_t i = 0; i < labels.size(); ++i) device.DrawText(labels[i], boxes[i]);
        device.EndFrame();
    };
    frame();  // rasterise into the atlas once
    for (auto _ : state) frame();
}

}  // namespace

BENCHMARK(BM_LayoutLatin60)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LayoutArabic40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawLabelsFromAtlas)->Unit(benchmark::kMillisecond);
