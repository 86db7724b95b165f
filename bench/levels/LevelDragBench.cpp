// Frame logic of every shipped level while the player drags: the game scene comes up, the level
// is chosen the way the home menu's button chooses it, and once its input gate is open the
// pointer presses a draggable object (a DragDrop, DragDropCollision or PoseObject) and moves it
// every frame. A level without one is measured with the pointer held and moved anyway.
// Counters: the level scene's object count, and the mean and p99 of one frame in microseconds.
// Target: the heaviest level by objects at most 1 ms p99.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/UiQueries.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/PoseObject.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/GameDataAsset.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/UserData.h"

namespace fs = std::filesystem;

namespace {

using engine::GameObject;
using engine::Vec2;

const std::string kAssets = VORN_SOURCE_DIR "/assets";
// 30 s of play at 60 frames a second: inside the shortest countdown, so no timeout popup comes.
constexpr benchmark::IterationCount kFrames = 1800;

// Steps frames until the condition holds or the seconds of game time run out.
bool StepUntil(engine::World& world, double seconds, const std::function<bool()>& done) {
    for (int frames = static_cast<int>(seconds * 60); frames > 0; --frames) {
        if (done()) return true;
        world.Step();
    }
    return done();
}

std::size_t ObjectCount(const engine::Scene& scene) {
    std::size_t count = 0;
    for (GameObject* root : scene.GetRootGameObjects())
        root->VisitSubtree(true, [&count](GameObject&) { return ++count, true; });
    return count;
}

// Taps the first active "BtnClose" on screen; false when there is none.
bool TapClose(engine::World& world) {
    GameObject* close = GameObject::Find("BtnClose");
    if (!close) return false;
    const auto point = engine::ui::ScreenPointOf(*close);
    if (!point) return false;
    engine::Input::InjectPointerDown(*point);
    world.Step();
    engine::Input::InjectPointerUp(*point);
    world.Step();
    return true;
}

// One draggable object of the level: where the pointer goes and whether it took hold. A blocked
// one is never pressed: pressing it fires the level's wrong-pickup path.
struct Draggable {
    GameObject* object;
    bool blocked;
    std::function<bool()> held;
};

template <class T>
void AddDraggables(const engine::Scene& scene, std::vector<Draggable>& out) {
    for (GameObject* root : scene.GetRootGameObjects())
        for (T* drag : root->GetComponentsInChildren<T>())
            if (drag->isActiveAndEnabled())
                out.push_back(
                    {&drag->gameObject(), drag->isBlockTouch, [drag] { return drag->isTouching; }});
}

std::vector<Draggable> Draggables(const engine::Scene& scene) {
    std::vector<Draggable> found;
    AddDraggables<game::DragDrop>(scene, found);
    AddDraggables<game::DragDropCollision>(scene, found);
    AddDraggables<game::PoseObject>(scene, found);
    return found;
}

// The screen point a scenario would press for the object.
std::optional<Vec2> ScreenPointOf(GameObject& object) {
    if (auto ui = engine::ui::ScreenPointOf(object)) return ui;
    if (auto* camera = engine::Camera::main())
        return camera->WorldToScreenPoint(object.transform().position()).xy();
    return std::nullopt;
}

// Presses each draggable in turn until one is held; the pointer stays down either way.
GameObject* PressADraggable(engine::World& world, const engine::Scene& scene, Vec2& at) {
    for (Draggable& d : Draggables(scene)) {
        auto point = d.blocked ? std::nullopt : ScreenPointOf(*d.object);
        if (!point) continue;
        engine::Input::InjectPointerDown(*point);
        world.Step();
        world.Step();
        if (d.held()) {
            at = *point;
            return d.object;
        }
        engine::Input::InjectPointerUp(*point);
        world.Step();
    }
    at = {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
    engine::Input::InjectPointerDown(at);
    world.Step();
    return nullptr;
}

void BM_LevelFrameWhileDragging(benchmark::State& state, int order, std::string levelName) {
    engine::log::Quiet quiet;
    engine::World world;
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetAssetRoot(kAssets);
    engine::Device::Load(kAssets + "/devices/phone.json");
    engine::RenderSystem render{std::make_unique<engine::NullRenderDevice>(1080, 2400)};
    render.drawEveryFrame = false;  // logic only
    if (!engine::InstallSceneFiles(kAssets)) {
        state.SkipWithError("no scene files");
        return;
    }
    world.scenes().LoadScene("Game");
    world.StepSeconds(3);
    auto* session = game::GameController::Instance();
    if (!session) {
        state.SkipWithError("no session controller in the game scene");
        return;
    }
    game::UserData::SelectedLevel(order);
    session->LoadingToLevel();
    const bool loaded = StepUntil(world, 30, [&] {
        return world.scenes().GetActiveScene().name() == levelName &&
               game::LevelLoader::instance.get();
    });
    if (!loaded) {
        state.SkipWithError(
            ("the level never loaded (active scene " + world.scenes().GetActiveScene().name() + ")")
                .c_str());
        return;
    }
    const std::size_t objects = ObjectCount(world.scenes().GetActiveScene());  // as loaded
    // A popup over the level (the rating prompt at some places of the list) is closed as a player
    // would; a level may also open with a scene of its own before the player gets the pointer.
    const auto gate = [] { return game::LevelLoader::instance->allowControll; };
    bool gateOpen = StepUntil(world, 3, gate);
    for (int tries = 0; !gateOpen && tries < 3; ++tries) {
        if (!TapClose(world)) break;
        gateOpen = StepUntil(world, 3, gate);
    }
    if (!gateOpen) gateOpen = StepUntil(world, 10, gate);
    world.StepSeconds(1);
    const engine::Scene& scene = world.scenes().GetActiveScene();

    Vec2 grab;
    const std::vector<Draggable> draggables = Draggables(scene);
    const auto blocked = std::count_if(draggables.begin(), draggables.end(),
                                       [](const Draggable& d) { return d.blocked; });
    GameObject* held = PressADraggable(world, scene, grab);
    const std::string heldPath = held ? held->Path() : std::string{};
    const engine::Vec3 heldFrom = held ? held->transform().position() : engine::Vec3{};
    std::vector<double> frames;
    frames.reserve(static_cast<std::size_t>(kFrames));
    int frame = 0;
    for (auto _ : state) {
        // A small circle around the grab point, one move a frame.
        const float t = static_cast<float>(frame++ % 120) / 120.f * 6.2831853f;
        engine::Input::InjectPointerMove(grab + Vec2{60 * std::sin(t), 60 * (1 - std::cos(t))});
        const auto start = std::chrono::steady_clock::now();
        world.Step();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        frames.push_back(seconds * 1e6);
    }
    // Off the circle's start, so a held object must stand elsewhere; it may have gone away with a
    // step it completed, so it is looked up again.
    engine::Input::InjectPointerMove(grab + Vec2{0, 150});
    world.Step();
    GameObject* still = held ? GameObject::Find(heldPath) : nullptr;
    const bool moved = still && still->transform().position() != heldFrom;
    engine::Input::InjectPointerUp(grab);
    world.Step();

    if (frames.empty()) return;
    double sum = 0;
    for (double f : frames) sum += f;
    std::sort(frames.begin(), frames.end());
    const std::size_t p99 =
        std::min(frames.size() - 1, static_cast<std::size_t>(std::ceil(frames.size() * 0.99)) - 1);
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["mean_us"] = sum / static_cast<double>(frames.size());
    state.counters["p99_us"] = frames[p99];
    if (held)
        state.SetLabel((moved ? "dragging " : "held but never moved: ") + heldPath);
    else if (!gateOpen)
        state.SetLabel("input gate closed: pointer held and moved");
    else if (draggables.empty())
        state.SetLabel("no draggable object: pointer held and moved");
    else
        state.SetLabel(std::to_string(draggables.size()) + " draggable objects (" +
                       std::to_string(blocked) +
                       " blocked at the start), none held: pointer held and moved");
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    engine::Resources::SetAssetRoot(kAssets);
    const game::GameData data = [] {
        engine::log::Quiet quiet;
        return game::LoadGameDataAsset();
    }();
    for (const game::LevelData& row : data.LevelDatas) {
        if (!fs::exists(kAssets + "/scenes/" + row.levelName + ".json")) continue;
        const auto at =
            std::find(data.ListLevelConfigs.begin(), data.ListLevelConfigs.end(), row.levelName);
        if (at == data.ListLevelConfigs.end()) continue;  // not reachable from the level list
        const int order = static_cast<int>(at - data.ListLevelConfigs.begin()) + 1;
        benchmark::RegisterBenchmark(("BM_LevelFrameWhileDragging/" + row.levelName).c_str(),
                                     BM_LevelFrameWhileDragging, order, row.levelName)
            ->UseManualTime()
            ->Iterations(kFrames)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
