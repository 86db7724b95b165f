// Cost of the frame loop's behaviour dispatch: 10,000 behaviours with an empty Update.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

class Empty : public engine::Behaviour {
public:
    void Update() override {}
};

void UpdateDispatch(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::World world;
    for (int i = 0; i < count; ++i) engine::GameObject::Create("Empty").AddComponent<Empty>();
    world.Step();  // Start runs once, outside the measurement
    for (auto _ : state) world.Step();
    // Whole frames divided by behaviours: Update and LateUpdate dispatch plus the frame's fixed
    // cost.
    state.counters["per_behaviour"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(UpdateDispatch)->Arg(10'000)->Unit(benchmark::kMicrosecond);

}  // namespace
