#include "GameHost.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/kv/FrameCommit.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/scenario/Runner.h"
#include "engine/web/Network.h"

namespace vorn {
namespace {

engine::scenario::Hooks ScenarioHooks() {
    engine::scenario::Hooks hooks;
    hooks.setNetwork = [](bool on) { engine::Network::SetReachable(on); };
    return hooks;
}

}  // namespace

int RunGame(const Options& o) {
    std::unique_ptr<engine::Clock> clock;
    if (o.headless)
        clock = std::make_unique<engine::VirtualClock>();
    else
        clock = std::make_unique<engine::SteadyClock>();
    engine::World world(std::move(clock));
    engine::Random::InitState(o.seed);
    engine::SystemRandom::SeedDefaults(o.seed);
    if (!o.trace.empty() && !engine::trace::OpenFile(o.trace)) return 1;

    engine::Device::Load(o.device);
    engine::Device::Attach(world);

    std::error_code ec;
    std::filesystem::create_directories(o.profile, ec);
    engine::KeyValueStore store;
    store.Open(o.profile + "/prefs.db");
    engine::PlayerPrefs::Use(&store);
    engine::InstallFrameCommit(world);

    auto& scenes = world.scenes();
    if (scenes.LoadBuildList(o.assets + "/scenes/build.json") && !scenes.buildList().empty()) scenes.LoadScene(0);

    std::optional<engine::scenario::Runner> runner;
    if (!o.script.empty()) {
        std::string error;
        auto script = engine::scenario::LoadScript(o.script, error);
        if (!script) {
            engine::log::Error(error);
            return 1;
        }
        runner.emplace(*script, ScenarioHooks(), std::filesystem::path(o.script).parent_path().string());
    }

    double seconds = o.seconds;
    if (seconds < 0 && o.frames < 0 && !runner) seconds = 10;  // a bare run shows the boot and stops
    long frames = 0;
    for (;;) {
        if (runner && !runner->BeforeFrame()) break;
        if (o.frames >= 0 && frames >= o.frames) break;
        if (seconds >= 0 && engine::Time::unscaledTime() >= seconds - 1e-9) break;
        world.Step();
        ++frames;
    }
    world.Quit();
    engine::PlayerPrefs::Use(nullptr);
    engine::trace::Close();
    if (runner && runner->failed()) {
        std::cerr << "scenario failed: " << runner->failure() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace vorn
