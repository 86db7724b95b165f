// What a headless start costs inside the process: a World, the off-screen render system, the
// scene files and the boot scene loaded and stepped once (as `vorn-game --headless --frames 1`
// does, without its saved state, backend and audio). Sprite textures are made afresh each
// time, as in a new process.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteCache.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/skeleton/SkeletonData.h"

namespace {

void BootScene(benchmark::State& state) {
    const std::string assets = VORN_SOURCE_DIR "/assets";
    engine::log::Quiet quiet;  // a scene-load line per iteration
    for (auto _ : state) {
        engine::SpriteCache::Clear();
        engine::World world;
        engine::Resources::SetAssetRoot(assets);
        engine::SpriteCache::SetRoot(assets + "/sprites");
        engine::SkeletonDataCache::SetRoot(assets + "/skeletons");
        engine::RenderSystem render(engine::RenderSystem::CreateDevice(engine::RenderBackend::Offscreen));
        render.drawEveryFrame = false;
        if (!engine::InstallSceneFiles(assets) || world.scenes().buildList().empty()) {
            state.SkipWithError("no scene files");
            break;
        }
        world.scenes().LoadScene(0);
        world.Step();
        benchmark::DoNotOptimize(world.scenes().GetActiveScene().rootCount());
    }
}
BENCHMARK(BootScene)->Unit(benchmark::kMillisecond);

}  // namespace
