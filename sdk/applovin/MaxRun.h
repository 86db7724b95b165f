#pragma once
// The MAX stand-in's state for one run (private to sdk/applovin).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Trace.h"
#include "sdk/adsim/Network.h"
#include "sdk/applovin/MaxSdkCallbacks.h"

namespace sdk::applovin::detail {

struct FullScreenUnit {
    bool loading = false, ready = false, showing = false;
    AdInfo info;
};

struct ViewUnit {
    adsim::Format format = adsim::Format::Banner;
    BannerPosition position = BannerPosition::BottomCenter;
    std::map<std::string, std::string> extras;
    float widthDp = 0;  // 0: the format's own
    std::string placement;
    Color background{0, 0, 0, 0};
    bool visible = false, loaded = false, paidShown = false;
    AdInfo info;
    std::uint64_t key = 0;
};

struct Run {
    Run();
    std::thread::id mainThread = std::this_thread::get_id();
    // The events first: they outlive the callback thread inside the network.
    MaxEvent<const SdkConfiguration&> initialized;
    FullScreenCallbacks interstitial, rewarded, appOpen;
    AdViewCallbacks banner, mrec;

    adsim::Network network;
    std::string sdkKey;
    bool initializing = false, initializedDone = false;
    SdkConfiguration configuration;
    bool hasUserConsent = false, ageRestricted = false, doNotSell = false;
    bool verbose = false, creativeDebugger = false;
    std::map<std::pair<adsim::Format, std::string>, FullScreenUnit> fullScreen;
    std::map<std::string, ViewUnit> views;  // banners and MRECs by unit id
};

Run& run();

void Trace(const char* call, std::vector<engine::trace::Field> fields = {});
const char* FormatCode(adsim::Format format);  // "INTER", "REWARDED", ...
// Why a load for `unit` fails before the network is asked (not started, no unit id, offline).
std::optional<adsim::ErrorProfile> Refusal(const std::string& unit);
// Why a load fails once its latency has passed (refused, no fill, or offline meanwhile).
std::optional<adsim::ErrorProfile> LoadFailure(const std::optional<adsim::ErrorProfile>& refused,
                                               const adsim::LoadOutcome& outcome);

// Runs the event's handlers of now where the caller's callbacks run.
template <class... Params, class... Values>
void Raise(MaxEvent<Params...>& event, Values... values) {
    auto handlers = event.Snapshot();
    if (handlers.empty()) return;
    run().network.Raise(nullptr, [handlers = std::move(handlers), values...] {
        for (const auto& h : handlers) h(values...);
    });
}

}  // namespace sdk::applovin::detail
