#include "GameHost.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <thread>

#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/QuitSignal.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/input/Input.h"
#include "engine/kv/FrameCommit.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/scenario/Runner.h"
#include "engine/ui/UiQueries.h"
#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/adjust/StandIn.h"
#include "sdk/backend/Backend.h"
#include "sdk/facebook/StandIn.h"
#include "sdk/firebase/StandIn.h"
#include "toolkit/common/VornCommonConfig.h"
#include "Presentation.h"

namespace vorn {
namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// The presentation comes up after the scenario starts listening, so it is reached through its slot.
engine::scenario::Hooks ScenarioHooks(const std::unique_ptr<Presentation>& presentation) {
    engine::scenario::Hooks hooks;
    hooks.screenshot = [&presentation](const std::string& path) {
        return presentation && presentation->Screenshot(path);
    };
    hooks.setNetwork = [](bool on) { engine::Network::SetReachable(on); };
    hooks.textOf = engine::ui::TextOf;
    hooks.screenPointOf = engine::ui::ScreenPointOf;
    hooks.pointerDown = [](engine::Vec2 p) { engine::Input::InjectPointerDown(p); };
    hooks.pointerMove = [](engine::Vec2 p) { engine::Input::InjectPointerMove(p); };
    hooks.pointerUp = [](engine::Vec2 p) { engine::Input::InjectPointerUp(p); };
    return hooks;
}

// A window runs at the game's target frame rate (60 when it sets none) instead of spinning.
std::chrono::steady_clock::time_point PaceFrame(std::chrono::steady_clock::time_point due) {
    int rate = engine::Application::targetFrameRate > 0 ? engine::Application::targetFrameRate : 60;
    auto now = std::chrono::steady_clock::now();
    if (due > now) std::this_thread::sleep_until(due);
    auto next = std::max(due, now) + std::chrono::microseconds(1000000 / rate);
    return next;
}

// Points the SDK stand-ins and the connection probe at the local backend.
void ConfigureOutsideServices(const Options& o, const std::string& backendUrl) {
    sdk::firebase::StandInOptions firebase;
    firebase.profile = o.assets + "/sdk/firebase.json";
    firebase.dataFolder = o.profile;
    firebase.remoteConfigUrl = backendUrl + "/remote-config";
    firebase.analyticsUrl = backendUrl + "/analytics/batch";
    firebase.seed = o.seed;
    sdk::firebase::StandIn::Configure(firebase);
    sdk::adjust::StandIn::Configure({o.assets + "/sdk/adjust.json", o.seed});
    sdk::facebook::StandInOptions facebook;
    facebook.profile = o.assets + "/sdk/facebook.json";
    sdk::facebook::StandIn::Configure(facebook);
    VornToolKit::VornCommonConfig::SetProbeBaseUrl(backendUrl);
}

}  // namespace

int RunGame(const Options& options) {
    engine::QuitSignal::Install();
    Options o = options;
    if (!o.headless && !HasDisplay()) {
        engine::log::Info("no display: running headless");
        o.headless = true;
    }
    std::unique_ptr<engine::Clock> clock;
    if (o.headless)
        clock = std::make_unique<engine::VirtualClock>();
    else
        clock = std::make_unique<engine::SteadyClock>();
    engine::World world(std::move(clock));
    engine::Random::InitState(o.seed);
    engine::SystemRandom::SeedDefaults(o.seed);
    if (!o.trace.empty() && !engine::trace::OpenFile(o.trace)) return 1;

    // The scenario sees everything the run traces, from the device profile on.
    std::unique_ptr<Presentation> presentation;
    std::optional<engine::scenario::Runner> runner;
    if (!o.script.empty()) {
        std::string error;
        auto script = engine::scenario::LoadScript(o.script, error);
        if (!script) {
            engine::log::Error(error);
            return 1;
        }
        runner.emplace(*script, ScenarioHooks(presentation), o.profile);
    }

    engine::Device::Load(o.device);
    engine::Device::Attach(world);
    engine::WebClient::AttachMain(world);

    std::error_code ec;
    std::filesystem::create_directories(o.profile, ec);
    // The local stand-in for the outside services; settings point at it unless changed.
    sdk::backend::Backend backend;
    backend.Start({0, o.assets + "/backend/remote_config.json", o.profile + "/analytics.jsonl"});
    world.AddHook(engine::World::Phase::Input, [&backend] { backend.Poll(); });
    ConfigureOutsideServices(o, backend.baseUrl());

    engine::KeyValueStore store;
    store.Open(o.profile + "/prefs.db");
    engine::PlayerPrefs::Use(&store);
    engine::InstallFrameCommit(world);

    engine::Resources::SetAssetRoot(o.assets);
    presentation = std::make_unique<Presentation>(o.headless, o.assets);
    if (engine::InstallSceneFiles(o.assets) && !world.scenes().buildList().empty()) world.scenes().LoadScene(0);

    double seconds = o.seconds;
    if (o.headless && seconds < 0 && o.frames < 0 && !runner) seconds = 10;  // a bare headless run shows the boot and stops
    long frames = 0;
    auto nextFrame = std::chrono::steady_clock::now();
    for (;;) {
        if (!o.headless) nextFrame = PaceFrame(nextFrame);
        if (engine::QuitSignal::Requested()) {
            engine::log::Info("quit signal " + std::to_string(engine::QuitSignal::Received()) + ": quitting");
            break;
        }
        if (!presentation->PumpEvents(world)) break;
        if (runner && !runner->BeforeFrame()) break;
        if (o.frames >= 0 && frames >= o.frames) break;
        if (seconds >= 0 && engine::Time::unscaledTime() >= seconds - 1e-9) break;
        world.Step();
        ++frames;
    }
    bool shotFailed = !o.screenshot.empty() && !presentation->Screenshot(o.screenshot);
    world.Quit();
    backend.Stop();
    engine::PlayerPrefs::Use(nullptr);
    engine::trace::Close();
    if (runner && runner->failed()) {
        std::cerr << "scenario failed: " << runner->failure() << "\n";
        return 1;
    }
    return shotFailed ? 1 : 0;
}

}  // namespace vorn
