#include "sdk/applovin/MaxRun.h"

#include <cassert>
#include <thread>
#include <typeinfo>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/web/Network.h"
#include "sdk/applovin/StandIn.h"
#include "sdk/standin/PerRun.h"
#include "sdk/standin/Profile.h"

namespace sdk::applovin::detail {
namespace {

// Fields not set here keep the struct's own values: an interstitial still has a watch time of 15
// and a close button after 5, while app open gets 5 and 2.
adsim::NetworkProfile Defaults() {
    adsim::NetworkProfile p;
    p.adapters = {{"APPLOVIN_NETWORK", true, "Ready"}};
    for (auto* f : {&p.interstitial, &p.rewarded, &p.appOpen, &p.banner, &p.mrec, &p.native}) {
        f->adSources = {"AppLovin"};
        f->failures = {{204, "No Fill"}};
        f->showFailure = {-4205, "Ad Display Failed"};
    }
    p.rewarded.watchTime = 30;
    p.rewarded.revenue = 0.01;
    p.appOpen.watchTime = 5;
    p.appOpen.closeButtonAfter = 2;
    p.banner.revenue = p.mrec.revenue = 0.0003;
    return p;
}

struct AppSettings {
    std::string sdkKey;
};

VORN_REFLECT_AS(AppSettings, "AppLovinAppSettings") {
    r.Field("sdkKey", &AppSettings::sdkKey);
}

std::string SdkKey() {
    const StandInOptions& o = StandIn::options();
    // A key given directly wins, and the settings file is then not read at all.
    if (!o.sdkKey.empty() || o.appSettings.empty()) return o.sdkKey;
    AppSettings settings;
    if (!standin::ReadProfile(o.appSettings, &settings, typeid(AppSettings)))
        engine::log::Error(o.appSettings + ": no SDK key could be read; the SDK will not start");
    return settings.sdkKey;
}

}  // namespace

Run::Run()
    : network("applovin", adsim::LoadNetworkProfile(StandIn::options().profile, Defaults()),
              StandIn::options().seed),
      sdkKey(SdkKey()) {}

// Run records the thread that constructs it as the main one, so the first call must come from
// there. The assert is gone in builds with NDEBUG.
Run& run() {
    static standin::PerRun<Run> state;
    Run& r = state.Get();
    // The SDK's calls are for the main thread; a callback on the SDK's thread must hand over first.
    assert(std::this_thread::get_id() == r.mainThread && "SDK called off the main thread");
    return r;
}

void Trace(const char* call, std::vector<engine::trace::Field> fields) {
    fields.insert(fields.begin(), {"call", std::string(call)});
    engine::trace::Emit("applovin", std::move(fields));
}

const char* FormatCode(adsim::Format format) {
    switch (format) {
        case adsim::Format::Interstitial: return "INTER";
        case adsim::Format::Rewarded: return "REWARDED";
        case adsim::Format::AppOpen: return "APPOPEN";
        case adsim::Format::Banner: return "BANNER";
        case adsim::Format::MRec: return "MREC";
        case adsim::Format::Native: return "NATIVE";
    }
    return "";
}

// The first matching reason wins, so an empty unit id before initialization reports -1, not -5603.
std::optional<adsim::ErrorProfile> Refusal(const std::string& unit) {
    if (!run().initializedDone) return adsim::ErrorProfile{-1, "The SDK is not initialized."};
    if (unit.empty()) return adsim::ErrorProfile{-5603, "Invalid ad unit id."};
    if (!engine::Network::IsReachable()) return adsim::ErrorProfile{-1009, "No network."};
    return std::nullopt;
}

std::optional<adsim::ErrorProfile> LoadFailure(const std::optional<adsim::ErrorProfile>& refused,
                                               const adsim::LoadOutcome& outcome) {
    if (refused) return refused;
    // Reachability is asked again because it may have changed during the latency: a load that was
    // filled still fails with -1009 if the device is offline by now.
    if (!engine::Network::IsReachable()) return adsim::ErrorProfile{-1009, "No network."};
    if (!outcome.filled) return outcome.error;
    return std::nullopt;
}

}  // namespace sdk::applovin::detail
