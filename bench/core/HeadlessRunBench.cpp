// How fast a headless run gets through game time: an idle scene of 100 objects, each with a
// waiting routine and a looping tween, stepped at 60 frames per second on the virtual clock.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"

namespace {

class Idler : public engine::Behaviour {
public:
    void Start() override {
        StartCoroutine(Breathe());
        engine::DOLocalMoveY(transform(), 1.f, 0.8f).SetLoops(-1, engine::LoopType::Yoyo);
    }
    engine::Routine Breathe() {
        for (;;) co_await engine::WaitForSeconds(0.5);
    }
};

void IdleScene(benchmark::State& state) {
    engine::World world;
    for (int i = 0; i < 100; ++i) engine::GameObject::Create("Idler").AddComponent<Idler>();
    world.Step();
    for (auto _ : state) world.Step();
    state.counters["game_s_per_wall_s"] = benchmark::Counter(
        static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["routines"] = static_cast<double>(world.routineCount());
    state.counters["tweens"] = static_cast<double>(engine::Tweens::activeCount());
}
BENCHMARK(IdleScene)->Unit(benchmark::kMicrosecond);

}  // namespace
