// The per-frame gathering of what cameras draw, in a scene of 2,000 objects (a transform and
// three behaviours each, every fourth one a sprite renderer, all outside the camera so drawing
// costs nothing): the render system's frame, against a walk of every object that tests each
// component with dynamic_cast, the way frames gathered renderers before the live lists.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using namespace engine;

class Mover : public Behaviour {};
class Blinker : public Behaviour {};

struct Crowd {
    World world;
    RenderSystem system{std::make_unique<NullRenderDevice>(1080, 1920)};
    std::vector<Renderer*> found;

    Crowd() {
        auto& cam = GameObject::Create("Main Camera");
        cam.SetTag("MainCamera");
        cam.AddComponent<Camera>();
        for (int i = 0; i < 2000; ++i) {
            auto& go = GameObject::Create("Thing");
            go.transform().SetPosition({1000.f + static_cast<float>(i), 0, 0});
            go.AddComponent<Mover>();
            go.AddComponent<Blinker>();
            if (i % 4 == 0) go.AddComponent<SpriteRenderer>();
            else go.AddComponent<Mover>();
        }
        world.Step();
    }
};

void RenderFrame(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) crowd.system.DrawFrame();
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2001 * 4,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(RenderFrame)->Unit(benchmark::kMicrosecond);

void DynamicCastWalkReference(benchmark::State& state) {
    Crowd crowd;
    for (auto _ : state) {
        crowd.found.clear();
        for (Scene* scene : SceneManager::Get().loadedScenes())
            for (GameObject* root : scene->GetRootGameObjects())
                root->VisitSubtree(false, [&](GameObject& o) {
                    for (const auto& c : o.components())
                        if (auto* r = dynamic_cast<Renderer*>(c.get()); r && r->isActiveAndEnabled())
                            crowd.found.push_back(r);
                    return true;
                });
        benchmark::DoNotOptimize(crowd.found.data());
    }
    state.counters["per_component"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2001 * 4,
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(DynamicCastWalkReference)->Unit(benchmark::kMicrosecond);

}  // namespace
