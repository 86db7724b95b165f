// Heap allocations per tween start, loop and completion once the pool has grown, counted by a
// replacement operator new in this program. The target is zero.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <new>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

namespace {
std::size_t g_allocations = 0;  // this program counts every allocation it makes
}

// GCC pairs the replacement new with free() below and warns; the pairing is malloc/free.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    operator delete(p);
}
void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    operator delete(p);
}
#pragma GCC diagnostic pop

namespace {

constexpr int kMovers = 500;

struct Scene {
    engine::World world;
    std::vector<engine::Transform*> movers;
    int completions = 0;
    Scene() {
        for (int i = 0; i < kMovers; ++i)
            movers.push_back(&engine::GameObject::Create("Mover").transform());
    }
    // One round: every mover gets a looping move, half of them also a sequence; returns tweens
    // started.
    int Start() {
        int started = 0;
        for (int i = 0; i < kMovers; ++i) {
            engine::Transform& t = *movers[static_cast<std::size_t>(i)];
            engine::DOLocalMoveX(t, 1.f, 0.1f)
                .SetLoops(3, engine::LoopType::Yoyo)
                .OnComplete([this] { ++completions; });
            ++started;
            if (i % 2) continue;
            engine::Sequence::Create()
                .Append(engine::DOScale(t, 2.f, 0.05f))
                .Append(engine::DORotate(t, {0, 0, 90}, 0.05f))
                .AppendCallback([this, &t] { completions += t.localScale().x > 1.f; })
                .SetLoops(2);
            started += 3;
        }
        return started;
    }
    void RunOut() {
        while (engine::Tweens::activeCount() > 0) world.Step();
    }
};

void SteadyStateAllocations(benchmark::State& state) {
    Scene scene;
    for (int warm = 0; warm < 3; ++warm) {  // grows the pool and every list to size
        scene.Start();
        scene.RunOut();
    }
    std::size_t atStart = 0, whilePlaying = 0, tweens = 0;
    for (auto _ : state) {
        std::size_t before = g_allocations;
        tweens += static_cast<std::size_t>(scene.Start());
        atStart += g_allocations - before;
        before = g_allocations;
        scene.RunOut();  // every loop and completion happens here
        whilePlaying += g_allocations - before;
    }
    state.counters["allocs_per_start"] = static_cast<double>(atStart) / static_cast<double>(tweens);
    state.counters["allocs_per_loop_and_complete"] =
        static_cast<double>(whilePlaying) / static_cast<double>(tweens);
    state.counters["tweens"] = static_cast<double>(tweens);
}
BENCHMARK(SteadyStateAllocations)->Unit(benchmark::kMillisecond);

}  // namespace
