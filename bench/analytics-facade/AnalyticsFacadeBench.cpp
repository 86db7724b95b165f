// An advert event with its eleven parameters reported through the analytics facade to the
// Firebase stand-in's queue (the first-time flag read from the store, the Adjust copy looked
// up): the report alone, and with the frame end that commits the queue to SQLite counted in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "sdk/adjust/StandIn.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/StandIn.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/common/VornCommonConst.h"

namespace {

using namespace VornToolKit;

class Session {
  public:
    // withCopy: the event name has an Adjust token, so each report is also tracked by Adjust.
    explicit Session(bool withCopy)
        : folder_(std::filesystem::temp_directory_path() /
                  ("vorn-bench-facade-" + std::to_string(getpid()))) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_ / "Resources");
        engine::Resources::SetAssetRoot(folder_.string());
        WriteAdjustSettings(withCopy);
        engine::PlayerPrefs::Use(nullptr);
        VornCommonConst::DisableAllDebugLog = true;  // a production build: no debug lines
        sdk::firebase::StandInOptions o;
        o.profile = VORN_SOURCE_DIR "/assets/sdk/firebase.json";
        o.dataFolder = folder_;  // no endpoint: nothing is uploaded while measuring
        sdk::firebase::StandIn::Configure(o);
        sdk::adjust::StandIn::Configure({.profile = VORN_SOURCE_DIR "/assets/sdk/adjust.json"});
        app_ = sdk::firebase::App::Create();
        sdk::firebase::analytics::Initialize(*app_);
        VornAdjust::Initialize();
        analytics_ = &engine::GameObject::Create("VornFirebase").AddComponent<VornAnalytics>();
        analytics_->EnableAnalytics = true;
        analytics_->IsFirebaseInitialized = true;
    }
    ~Session() {
        app_.reset();
        engine::Resources::SetAssetRoot("assets");
        std::filesystem::remove_all(folder_);
    }
    engine::World& world() { return world_; }
    VornAnalytics& analytics() { return *analytics_; }

  private:
    void WriteAdjustSettings(bool withCopy) {
        std::ofstream(folder_ / "Resources" / "AdjustSettingsData.json")
            << R"({"enableAdjust": true, "startManually": false, "appToken": "benchApp0001",
                  "CustomAdjustEvents": [{"eventName": ")"
            << (withCopy ? "ad_inter_loaded" : "other") << R"(", "adjustToken": "bench1"}]})";
    }

    std::filesystem::path folder_;
    engine::World world_;
    std::unique_ptr<sdk::firebase::App> app_;
    VornAnalytics* analytics_ = nullptr;
};

AdEventData Record() {
    AdEventData d;
    d.AdPlatForm = "Admob";
    d.AdPlacement = "loading_to_level";
    d.AdSource = "AdMob Network";
    d.AdUnitName = "ca-app-pub-3940256099942544/1033173712";
    d.AdErrorMessage = "";
    d.AdDuration = 0;
    d.AdDistance = 31250;
    d.AdAction = "loaded";
    d.AdShowResult = "Success";
    d.AdNote = "";
    return d;
}

// One report per iteration; the frame end that commits the queue runs every 256 reports,
// outside the measured time.
void Report(benchmark::State& state, bool withCopy) {
    Session session(withCopy);
    const AdEventData data = Record();
    std::int64_t n = 0;
    for (auto _ : state) {
        session.analytics().ADSEvent(AdsTrackingEvent::ad_inter, data);
        if (++n % 256 == 0) {
            state.PauseTiming();
            session.world().Step();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// One frame per iteration: `events` reports, then the frame end that commits them.
void ReportPerFrame(benchmark::State& state, bool withCopy) {
    Session session(withCopy);
    const AdEventData data = Record();
    const auto events = state.range(0);
    for (auto _ : state) {
        for (std::int64_t i = 0; i < events; ++i)
            session.analytics().ADSEvent(AdsTrackingEvent::ad_inter, data);
        session.world().Step();
    }
    state.SetItemsProcessed(state.iterations() * events);
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations() * events),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_ADSEvent11(benchmark::State& state) {
    Report(state, false);
}
void BM_ADSEvent11WithAdjustCopy(benchmark::State& state) {
    Report(state, true);
}
void BM_ADSEvent11PerFrame(benchmark::State& state) {
    ReportPerFrame(state, false);
}
void BM_ADSEvent11WithAdjustCopyPerFrame(benchmark::State& state) {
    ReportPerFrame(state, true);
}

BENCHMARK(BM_ADSEvent11);
BENCHMARK(BM_ADSEvent11WithAdjustCopy);
BENCHMARK(BM_ADSEvent11PerFrame)->Arg(1)->Arg(20);
BENCHMARK(BM_ADSEvent11WithAdjustCopyPerFrame)->Arg(1)->Arg(20);

}  // namespace
