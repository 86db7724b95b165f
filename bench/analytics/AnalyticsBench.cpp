// Logging an analytics event with 11 parameters to the stand-in's queue, with the SQLite commit
// the frame end makes counted in.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/StandIn.h"

namespace {

namespace analytics = sdk::firebase::analytics;
using analytics::Parameter;

class Session {
  public:
    Session()
        : folder_(std::filesystem::temp_directory_path() /
                  ("vorn-bench-analytics-" + std::to_string(getpid()))) {
        // Clears what a run that ended before its destructor may have left under the same process
        // id.
        std::filesystem::remove_all(folder_);
        sdk::firebase::StandInOptions o;
        o.profile = VORN_SOURCE_DIR "/assets/sdk/firebase.json";
        o.dataFolder = folder_;  // no endpoint: nothing is uploaded while measuring
        // The options go in before the App is created, so it starts with this profile and data
        // folder.
        sdk::firebase::StandIn::Configure(o);
        app_ = sdk::firebase::App::Create();
        analytics::Initialize(*app_);
    }
    ~Session() {
        // Members are destroyed only after this body has run, so without the explicit reset the
        // App would outlive the folder deleted on the next line.
        app_.reset();
        std::filesystem::remove_all(folder_);
    }
    engine::World& world() { return world_; }

  private:
    std::filesystem::path folder_;
    engine::World world_;
    std::unique_ptr<sdk::firebase::App> app_;
};

// Only play_time varies: the mask keeps it within 0 to 255, so event 300 reports 44. The
// parameters mix strings, integers and floating-point values.
void LogLevelEnd(std::int64_t i) {
    analytics::LogEvent(
        "level_end",
        {Parameter("level_name", "level_12"), Parameter("level_mode", "Normal"),
         Parameter("result", "win_level"), Parameter("is_first_time", "True"),
         Parameter("checkpoint", "level"), Parameter("play_time", i & 255),
         Parameter("inter_show", 1), Parameter("video_reward", 0), Parameter("banner_show", 3),
         Parameter("revenue_in_level", 0.0042), Parameter("loading_time", 1.25)});
}

// One frame per iteration: `events` events, then the frame end that commits them.
void BM_LogEvent11PerFrame(benchmark::State& state) {
    Session session;
    const auto events = state.range(0);
    std::int64_t n = 0;
    for (auto _ : state) {
        // n runs on across frames, so it is also the total number of events reported below.
        for (std::int64_t i = 0; i < events; ++i) LogLevelEnd(n++);
        session.world().Step();
    }
    state.SetItemsProcessed(n);
    // Rate plus invert gives elapsed seconds divided by events: 1000 events in 0.02 s come out as
    // 0.00002 s, shown as 20u.
    state.counters["us_per_event"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_LogEvent11PerFrame)->Arg(1)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);

// Logging alone: the commit of every 1000 events runs outside the timing.
void BM_LogEvent11Only(benchmark::State& state) {
    Session session;
    std::int64_t n = 0;
    for (auto _ : state) {
        LogLevelEnd(n++);
        // n has already been incremented, so the first commit follows the 1000th event and the
        // backlog between steps stays bounded.
        if (n % 1000 == 0) {
            state.PauseTiming();
            session.world().Step();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(n);
}
BENCHMARK(BM_LogEvent11Only);

// The same with a trace consumer attached (a scenario run writing --trace).
void BM_LogEvent11PerFrameTraced(benchmark::State& state) {
    Session session;
    // The listener does next to nothing with a record, so the added time is mostly that of
    // producing and delivering it.
    auto listener = engine::trace::AddListener(
        [](const engine::trace::Record& r) { benchmark::DoNotOptimize(&r); });
    const auto events = state.range(0);
    std::int64_t n = 0;
    for (auto _ : state) {
        for (std::int64_t i = 0; i < events; ++i) LogLevelEnd(n++);
        session.world().Step();
    }
    // Detached while the session still exists, so its teardown is not traced.
    engine::trace::RemoveListener(listener);
    state.SetItemsProcessed(n);
    state.counters["us_per_event"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
// The argument of 10 matches one of the untraced runs, which makes the two directly comparable.
BENCHMARK(BM_LogEvent11PerFrameTraced)->Arg(10)->Unit(benchmark::kMicrosecond);

}  // namespace
