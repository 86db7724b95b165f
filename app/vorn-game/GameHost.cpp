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
#include "engine/scenario/Recorder.h"
#include "engine/scenario/Runner.h"
#include "engine/ui/UiQueries.h"
#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/adjust/StandIn.h"
#include "sdk/admob/StandIn.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/StandIn.h"
#include "sdk/backend/Backend.h"
#include "sdk/facebook/StandIn.h"
#include "sdk/firebase/StandIn.h"
#include "toolkit/common/VornCommonConfig.h"
#include "Presentation.h"

namespace vorn {
namespace {

bool HasDisplay() { return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY"); }

// The presentation comes up after the scenario starts listening, so it is reached through its slot.
// What the scenario does to the pointer and the network is what a recording of the run replays.
engine::scenario::Hooks ScenarioHooks(const std::unique_ptr<Presentation>& presentation,
                                      engine::scenario::Recorder* recorder) {
    engine::scenario::Hooks hooks;
    hooks.screenshot = [&presentation](const std::string& path) {
        return presentation && presentation->Screenshot(path);
    };
    hooks.setNetwork = [recorder](bool on) {
        if (recorder) recorder->Network(on);
        engine::Network::SetReachable(on);
    };
    hooks.textOf = engine::ui::TextOf;
    hooks.screenPointOf = engine::ui::ScreenPointOf;
    hooks.pointerDown = [recorder](engine::Vec2 p) {
        if (recorder) recorder->PointerDown(p);
        engine::Input::InjectPointerDown(p);
    };
    hooks.pointerMove = [recorder](engine::Vec2 p) {
        if (recorder) recorder->PointerMove(p);
        engine::Input::InjectPointerMove(p);
    };
    hooks.pointerUp = [recorder](engine::Vec2 p) {
        if (recorder) recorder->PointerUp(p);
        engine::Input::InjectPointerUp(p);
    };
    return hooks;
}

// A seed of its own for every launch that names none (logged, so the run can be repeated).
std::uint64_t ClockSeed() {
    auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(ticks) % 1000000000000ULL;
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
    sdk::admob::StandIn::Configure({o.assets + "/sdk/admob.json", o.seed});
    sdk::applovin::StandInOptions applovin;
    applovin.profile = o.assets + "/sdk/applovin.json";
    applovin.appSettings = o.assets + "/sdk/applovin-app.json";
    applovin.seed = o.seed;
    sdk::applovin::StandIn::Configure(applovin);
    sdk::adsim::AdScreen::SetAutoClose(o.headless);  // in a window the player closes an advert
    VornToolKit::VornCommonConfig::SetProbeBaseUrl(backendUrl);
}

}  // namespace

int RunGame(const Options& options) {
    engine::QuitSignal::Install();
    Options o = options;
    // A scenario's head may choose the assets, the device and the seed; the command line wins.
    std::optional<engine::scenario::Script> script;
    if (!o.script.empty()) {
        std::string error;
        script = engine::scenario::LoadScript(o.script, error);
        if (!script) {
            engine::log::Error(error);
            return 1;
        }
    }
    if (o.assets.empty()) o.assets = script && !script->assets.empty() ? script->assets : "assets";
    if (o.device.empty())
        o.device = script && !script->device.empty() ? script->device : o.assets + "/devices/phone.json";
    const bool clockSeed = !o.seedGiven && !(script && script->seed);
    if (!o.seedGiven) o.seed = clockSeed ? ClockSeed() : *script->seed;
    if (!o.headless && !HasDisplay()) {
        engine::log::Info("no display: running headless");
        o.headless = true;
    }
    // A recorded run steps a fixed frame time, paced in a window, so its replay takes the same frames.
    std::unique_ptr<engine::Clock> clock;
    if (o.headless || !o.record.empty())
        clock = std::make_unique<engine::VirtualClock>();
    else
        clock = std::make_unique<engine::SteadyClock>();
    engine::World world(std::move(clock));
    engine::Random::InitState(o.seed);
    engine::SystemRandom::SeedDefaults(o.seed);
    if (!o.trace.empty() && !engine::trace::OpenFile(o.trace)) return 1;
    engine::log::Info("seed " + std::to_string(o.seed) +
                      (clockSeed ? " (from the clock; --seed " + std::to_string(o.seed) + " repeats this run)" : ""));

    std::optional<engine::scenario::Recorder> recorder;
    if (!o.record.empty()) {
        recorder.emplace(o.seed, o.device);
        world.applicationPause.Add([&recorder](bool paused) { recorder->Pause(paused); });
        world.applicationFocus.Add([&recorder](bool focused) { recorder->Focus(focused); });
    }
    engine::scenario::Recorder* recording = recorder ? &*recorder : nullptr;

    // The scenario sees everything the run traces, from the device profile on.
    std::unique_ptr<Presentation> presentation;
    std::optional<engine::scenario::Runner> runner;
    if (script) {
        sdk::adsim::AddScenarioSteps();
        runner.emplace(*script, ScenarioHooks(presentation, recording), o.profile);
    }

    engine::Device::Load(o.device);
    engine::Device::Attach(world);
    // Headless runs on the virtual clock settle each frame's requests, so they repeat frame for frame.
    // A recorded run settles its web requests like a headless one, so its replay matches it.
    engine::WebClient::AttachMain(world, o.headless || !o.record.empty());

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
    presentation = std::make_unique<Presentation>(o.headless);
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
        if (!presentation->PumpEvents(world, recording)) break;
        if (runner && !runner->BeforeFrame()) break;
        if (o.frames >= 0 && frames >= o.frames) break;
        if (seconds >= 0 && engine::Time::unscaledTime() >= seconds - 1e-9) break;
        world.Step();
        if (recording) recording->FrameStepped();
        ++frames;
    }
    bool shotFailed = !o.screenshot.empty() && !presentation->Screenshot(o.screenshot);
    bool recordFailed = false;
    if (recording) {
        std::string error;
        if (recording->Save(o.record, error))
            engine::log::Info("recording written to " + o.record);
        else
            engine::log::Error(error);
        recordFailed = !error.empty();
    }
    world.Quit();
    backend.Stop();
    engine::PlayerPrefs::Use(nullptr);
    engine::trace::Close();
    if (runner && runner->failed()) {
        std::cerr << "scenario failed: " << runner->failure() << "\n";
        return 1;
    }
    return shotFailed || recordFailed ? 1 : 0;
}

}  // namespace vorn
