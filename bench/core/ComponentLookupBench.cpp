// Component lookups on an object with a transform and three behaviours: the class found last,
// and a class it does not have, by type id; beside them the same search by dynamic_cast, the
// way lookups went before type ids, as the reference measured in the same process.
#include <benchmark/benchmark.h>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace {

using namespace engine;

class First : public Behaviour {};
class Second : public Behaviour {};
class Wanted : public Behaviour {};
class Absent : public Behaviour {};

struct Holder {
    World world;
    GameObject& object = GameObject::Create("Holder");
    Holder() {
        object.AddComponent<First>();
        object.AddComponent<Second>();
        object.AddComponent<Wanted>();
    }
};

template <class T>
T* ByCast(const GameObject& o) {
    for (const auto& c : o.components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->isPendingDestroy()) return t;
    return nullptr;
}

template <class T>
void GetComponentById(benchmark::State& state) {
    Holder h;
    for (auto _ : state) benchmark::DoNotOptimize(h.object.GetComponent<T>());
}
BENCHMARK(GetComponentById<Wanted>)->Name("GetComponent/hit_last_of_4");
BENCHMARK(GetComponentById<Absent>)->Name("GetComponent/miss");

template <class T>
void GetComponentByCast(benchmark::State& state) {
    Holder h;
    for (auto _ : state) benchmark::DoNotOptimize(ByCast<T>(h.object));
}
BENCHMARK(GetComponentByCast<Wanted>)->Name("DynamicCastReference/hit_last_of_4");
BENCHMARK(GetComponentByCast<Absent>)->Name("DynamicCastReference/miss");

}  // namespace
