// The reference for the tween loop, in the same process as TweenUpdateBench: Debian's tweeny
// stepping 64,000 float tweens per frame (0 to 1 over a second, out-quad, turning round at each
// end like a Yoyo loop), each writing its value where the engine's tweens write theirs.
#include <benchmark/benchmark.h>

#include <cstdint>  // tweeny's headers use the fixed-width types without including it
#include <tweeny/tweeny.h>
#include <vector>

namespace {

constexpr int kTweens = 64'000;

void TweenyFloats(benchmark::State& state) {
    std::vector<float> values(kTweens);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(kTweens);
    for (int i = 0; i < kTweens; ++i)
        tweens.push_back(tweeny::from(0.f).to(1.f).during(1000).via(tweeny::easing::quadraticOut));
    for (auto _ : state) {
        for (int i = 0; i < kTweens; ++i) {
            tweeny::tween<float>& t = tweens[i];
            values[i] = t.step(16);
            if (t.progress() >= 1.f) t.backward();
            else if (t.progress() <= 0.f) t.forward();
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * kTweens,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(TweenyFloats)->Unit(benchmark::kMillisecond);

}  // namespace
