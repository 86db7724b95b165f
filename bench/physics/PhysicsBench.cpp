// The physics pass with many moving colliders, and the press hit test among many colliders.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"

using namespace engine;

namespace {

struct HookCounter : Behaviour {
    std::int64_t* hooks = nullptr;
    void OnTriggerEnter2D(Collider2D&) override { ++*hooks; }
    void OnTriggerStay2D(Collider2D&) override { ++*hooks; }
    void OnTriggerExit2D(Collider2D&) override { ++*hooks; }
};

// 200 colliders 0.6 across (half triggers; boxes and circles), each moved every frame on a small
// circle, spread over one phone screen (a crowded pile: about four overlaps each) or over an
// area `range(0)` times larger. Each iteration is one frame's physics pass.
void BM_TriggerPass200Moving(benchmark::State& state) {
    World world;
    std::mt19937 rng(7);
    float spread = std::sqrt(static_cast<float>(state.range(0)));
    std::uniform_real_distribution<float> x(-2.5f * spread, 2.5f * spread),
        y(-4.5f * spread, 4.5f * spread);
    std::int64_t hooks = 0;
    struct Mover {
        Transform* t;
        Vec3 centre;
        float phase;
    };
    std::vector<Mover> movers;
    for (int i = 0; i < 200; ++i) {
        auto& go = GameObject::Create("C" + std::to_string(i));
        go.AddComponent<HookCounter>().hooks = &hooks;
        Collider2D& c = i % 3 ? static_cast<Collider2D&>(go.AddComponent<BoxCollider2D>())
                              : go.AddComponent<CircleCollider2D>();
        c.isTrigger = i % 2 == 0;
        go.transform().SetLocalScale({0.6f, 0.6f, 1});
        movers.push_back({&go.transform(), {x(rng), y(rng), 0}, static_cast<float>(i)});
    }
    float t = 0;
    for (auto _ : state) {
        t += 1.f / 60;
        for (Mover& m : movers)
            m.t->SetPosition(m.centre +
                             Vec3{0.5f * std::cos(t + m.phase), 0.5f * std::sin(t + m.phase), 0});
        Physics2D::Simulate();
    }
    state.counters["hooks/frame"] =
        benchmark::Counter(static_cast<double>(hooks) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TriggerPass200Moving)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// 500 boxes at random places and depths; one press hit test at a random point.
struct Field {
    World world;
    std::vector<Vec2> probes;
    explicit Field(int count) {
        std::mt19937 rng(11);
        std::uniform_real_distribution<float> x(-2.8f, 2.8f), y(-5, 5), z(-5, 5);
        for (int i = 0; i < count; ++i) {
            auto& go = GameObject::Create("B" + std::to_string(i));
            go.transform().SetPosition({x(rng), y(rng), z(rng)});
            go.AddComponent<BoxCollider2D>().size = {0.8f, 0.8f};
        }
        for (int i = 0; i < 256; ++i) probes.push_back({x(rng), y(rng)});
        Physics2D::SyncTransforms();
    }
};

void BM_HitTest500(benchmark::State& state) {
    Field field(500);
    std::size_t i = 0, hits = 0;
    for (auto _ : state) {
        Collider2D* c = Physics2D::OverlapPoint(field.probes[i++ & 255]);
        hits += c != nullptr;
        benchmark::DoNotOptimize(c);
    }
    state.counters["hit rate"] =
        static_cast<double>(hits) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_HitTest500)->Unit(benchmark::kMicrosecond);

// What a press adds before the hit test: syncing 500 colliders that did not move.
void BM_SyncStill500(benchmark::State& state) {
    Field field(500);
    for (auto _ : state) Physics2D::SyncTransforms();
}
BENCHMARK(BM_SyncStill500)->Unit(benchmark::kMicrosecond);

}  // namespace
