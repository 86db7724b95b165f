// Reading and building a 300-object scene with three configured components per object.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/reflect/Plan.h"
#include "engine/reflect/Reader.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/SceneFile.h"
#include "engine/reflect/Template.h"

namespace {

// Generates scene text for 300 linked objects and times the stages of turning it into live ones:
// JSON syntax, plan, loaded scene, template instance and clone. The reflected behaviours supply
// the names that the text uses for components, fields and methods. SceneText and TemplateText wrap
// the same Object output in different trees, so the per-object figures from PerObject can be
// compared. Text and templates are prepared before each loop, and removal of what an iteration
// built runs with the clock paused.
enum class Kind { Small, Large };

struct BenchLook : engine::Behaviour {
    int order = 0;
    float alpha = 1;
    engine::Color tint;
    std::string key;
};
struct BenchMover : engine::Behaviour {
    float speed = 1;
    engine::Vec3 target;
    bool loop = false;
    engine::Ref<BenchLook> look;
};
struct BenchTrigger : engine::Behaviour {
    Kind kind = Kind::Small;
    std::vector<engine::Ref<BenchMover>> movers;
    engine::SceneEvent onHit;
    void Hit() {}
};

// These strings are the keys that Object writes under "fields", so a renamed field must be changed
// in both places.
VORN_REFLECT(BenchLook) {
    r.Field("order", &BenchLook::order);
    r.Field("alpha", &BenchLook::alpha);
    r.Field("tint", &BenchLook::tint);
    r.Field("key", &BenchLook::key);
}
VORN_REFLECT(BenchMover) {
    r.Field("speed", &BenchMover::speed);
    r.Field("target", &BenchMover::target);
    r.Field("loop", &BenchMover::loop);
    r.Field("look", &BenchMover::look);
}
VORN_REFLECT(BenchTrigger) {
    r.Field("kind", &BenchTrigger::kind);
    r.Field("movers", &BenchTrigger::movers);
    r.Field("onHit", &BenchTrigger::onHit);
    // Gives the empty method the name that the onHit entries in the generated text refer to.
    r.Op("Hit", &BenchTrigger::Hit);
}

}  // namespace

template <>
struct engine::EnumNames<Kind> {
    // The specialisation has to stand outside the unnamed namespace, which is why that namespace
    // is closed above and opened again below. Object writes "Large", which differs from the
    // field's default of Small.
    static constexpr engine::EnumMember<Kind> members[] = {{Kind::Small, "Small"}, {Kind::Large, "Large"}};
};

namespace {

// Must stay a multiple of 10: SceneText always adds whole groups of ten, so 305 would produce 310
// objects while the neighbour references still wrapped at 305.
constexpr int kObjects = 300;

// One object: three components referring to each other, a scene event calling a neighbour.
std::string Object(int i) {
    // The neighbour wraps round, so object 299 refers to object 0 and no reference is left without
    // a target.
    std::string n = std::to_string(i), next = std::to_string((i + 1) % kObjects);
    // Object 7 gets the id o7, its look l7 and its mover m7; the trigger has no id because nothing
    // refers to it. Its event calls Hit on o8 and SetActive on o7. The string must end with the
    // object's closing brace, since the callers below remove that character to add children.
    return R"({"id": "o)" + n + R"(", "name": "Item)" + n + R"(", "transform": {"position": [)" + n +
           R"(, 1, 0], "scale": 1}, "components": [
  {"type": "BenchLook", "id": "l)" + n + R"(", "fields": {"order": )" + n +
           R"(, "alpha": 0.5, "tint": "#FFCC00", "key": "emoji:star"}},
  {"type": "BenchMover", "id": "m)" + n + R"(", "fields": {"speed": 2.5, "target": [1, 2, 3], "loop": true, "look": "#l)" +
           n + R"("}},
  {"type": "BenchTrigger", "fields": {"kind": "Large", "movers": ["#m)" + n + R"("],
     "onHit": [{"target": "#o)" + next + R"(", "method": "Hit"}, {"target": "#o)" + n +
           R"(", "method": "SetActive", "arg": true}]}}]})";
}

// Thirty roots of ten objects each (a root and nine children).
std::string SceneText() {
    std::string text = "[";
    for (int i = 0; i < kObjects; i += 10) {
        if (i) text += ",\n";
        std::string root = Object(i);
        // Drops the closing brace so that a children array can follow the components; the brace is
        // put back after the array. Object 9, a child here, refers to o10 in the next root, so
        // references cross between roots and point forward.
        root.pop_back();
        root += R"(, "children": [)";
        for (int k = 1; k < 10; ++k) root += (k > 1 ? ",\n" : "") + Object(i + k);
        text += root + "]}";
    }
    return text + "]";
}

// One root holding the other 299 objects, as a template must have one root.
std::string TemplateText() {
    std::string root = Object(0);
    root.pop_back();
    root += R"(, "children": [)";
    for (int k = 1; k < kObjects; ++k) root += (k > 1 ? ",\n" : "") + Object(k);
    return "[" + root + "]}]";
}

// Rate and invert together give time divided by objects: an iteration of 300 us shows as 1 us.
// Call it after the loop, when iterations() holds the full count.
void PerObject(benchmark::State& state) {
    state.counters["per_object"] =
        benchmark::Counter(double(state.iterations()) * kObjects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The JSON syntax alone, then with names resolved (what reading a template or scene costs
// before any object is made).
void BM_ParseJson(benchmark::State& state) {
    const std::string text = SceneText();
    for (auto _ : state) benchmark::DoNotOptimize(engine::reflect::ParseJson(text, "bench.json"));
    PerObject(state);
}
BENCHMARK(BM_ParseJson)->Unit(benchmark::kMicrosecond);

void BM_ParseScene(benchmark::State& state) {
    const std::string text = SceneText();
    // Starts from the same text as BM_ParseJson, so this figure includes reading the syntax as
    // well as resolving names.
    for (auto _ : state) benchmark::DoNotOptimize(engine::reflect::CompilePlan(text, "bench.json"));
    PerObject(state);
}
BENCHMARK(BM_ParseScene)->Unit(benchmark::kMicrosecond);

// Parse and build: what loading a scene file costs.
void BM_LoadScene(benchmark::State& state) {
    engine::World world;
    const std::string text = SceneText();
    for (auto _ : state) {
        auto scene = std::make_unique<engine::Scene>("Bench", -1);
        if (!engine::LoadSceneText(*scene, text, "bench.json")) state.SkipWithError("load failed");
        state.PauseTiming();
        // Destroying the scene is not part of loading, so it happens while the clock is paused.
        scene.reset();
        state.ResumeTiming();
    }
    PerObject(state);
}
BENCHMARK(BM_LoadScene)->Unit(benchmark::kMicrosecond);

void BM_InstantiateTemplate(benchmark::State& state) {
    engine::World world;
    auto t = engine::Template::FromText(TemplateText(), "bench.json");
    if (!t) {
        state.SkipWithError("template failed");
        return;
    }
    for (auto _ : state) {
        engine::GameObject& root = engine::Instantiate(*t);
        benchmark::DoNotOptimize(&root);
        // The instance is destroyed and the world stepped off the clock, so instances do not pile
        // up from one iteration to the next.
        state.PauseTiming();
        engine::Destroy(&root);
        world.Step();
        state.ResumeTiming();
    }
    PerObject(state);
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

// A copy of objects already in a scene, references remapped.
void BM_CloneObject(benchmark::State& state) {
    engine::World world;
    auto t = engine::Template::FromText(TemplateText(), "bench.json");
    if (!t) {
        state.SkipWithError("template failed");
        return;
    }
    // Made once and kept as the source of every copy. All 300 objects sit under this root, so each
    // reference among them points inside the tree being copied.
    engine::GameObject& original = engine::Instantiate(*t);
    for (auto _ : state) {
        engine::GameObject& copy = engine::Instantiate(original);
        benchmark::DoNotOptimize(&copy);
        state.PauseTiming();
        engine::Destroy(&copy);
        world.Step();
        state.ResumeTiming();
    }
    PerObject(state);
}
BENCHMARK(BM_CloneObject)->Unit(benchmark::kMicrosecond);

}  // namespace
