// Cost of GetComponent<T> on a level object carrying 8 components (target: at most 20 ns), for
// the first, a middle and the last of them, for a base type, and for a type it does not have.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/mechanics/CharacterSetup.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/KidAnimations.h"
#include "game/mechanics/LevelObjectID.h"
#include "game/mechanics/LevelTalk.h"

namespace {

// A receiving character as levels build it: eight components, the looked-up ones spread out.
engine::GameObject& EightComponents() {
    engine::GameObject& o = engine::GameObject::Create("Kid", nullptr, nullptr, false);
    o.AddComponent<engine::SpriteRenderer>();
    o.AddComponent<engine::BoxCollider2D>();
    o.AddComponent<game::LevelObjectID>();
    o.AddComponent<engine::SkeletonAnimation>();
    o.AddComponent<engine::MeshRenderer>();
    o.AddComponent<game::DragDropRightPos>();
    o.AddComponent<game::CharacterSetup>();
    o.AddComponent<game::KidAnimations>();
    return o;
}

template <class T>
void GetComponentOf8(benchmark::State& state) {
    engine::World world;
    engine::GameObject& o = EightComponents();
    for (auto _ : state) benchmark::DoNotOptimize(o.GetComponent<T>());
}
BENCHMARK(GetComponentOf8<engine::SpriteRenderer>)->Name("GetComponentOf8/first");
BENCHMARK(GetComponentOf8<engine::SkeletonAnimation>)->Name("GetComponentOf8/middle");
BENCHMARK(GetComponentOf8<game::KidAnimations>)->Name("GetComponentOf8/last");
BENCHMARK(GetComponentOf8<engine::Collider2D>)->Name("GetComponentOf8/base_type");
BENCHMARK(GetComponentOf8<game::LevelTalk>)->Name("GetComponentOf8/absent");

}  // namespace
