// Per-frame cost of running tweens: 64,000 float tweens, as plain values and as component
// properties (the target checked by handle every frame).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace {

// Times a world step with 64,000 looping tweens, reached either through a pair of lambdas or
// through member functions bound at compile time. Both variants reserve room first, start the
// tweens and take one untimed step, so start-up work stays out of the figure.
constexpr int kTweens = 64'000;

class Dial : public engine::Component {
public:
    float value = 0;
    float Value() const { return value; }
    void SetValue(float v) { value = v; }
};

void Report(benchmark::State& state) {
    state.counters["per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void PlainFloats(benchmark::State& state) {
    engine::World world;
    std::vector<float> values(kTweens);
    engine::Tweens::Reserve(kTweens);
    // Each lambda pair keeps the address of its element, so the vector must not be resized while
    // the tweens run.
    for (float& v : values)
        engine::Tweens::To([p = &v] { return *p; }, [p = &v](float x) { *p = x; }, 1.f, 1.f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    world.Step();
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(values.data());
    }
    Report(state);
}
BENCHMARK(PlainFloats)->Unit(benchmark::kMillisecond);

void ComponentFloats(benchmark::State& state) {
    engine::World world;
    engine::GameObject& holder = engine::GameObject::Create("Dials");
    engine::Tweens::Reserve(kTweens);
    for (int i = 0; i < kTweens; ++i) {
        // All the dials sit on one object, and the getter and setter are template arguments, so no
        // lambdas are needed per tween.
        Dial& dial = holder.AddComponent<Dial>();
        engine::Tweens::To<&Dial::Value, &Dial::SetValue>(dial, 1.f, 1.f)
            .SetLoops(-1, engine::LoopType::Yoyo);
    }
    world.Step();
    for (auto _ : state) world.Step();
    Report(state);
}
BENCHMARK(ComponentFloats)->Unit(benchmark::kMillisecond);

}  // namespace
