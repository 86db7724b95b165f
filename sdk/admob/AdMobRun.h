#pragma once
// The AdMob stand-in's state for one run (private to sdk/admob).
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Trace.h"
#include "sdk/adsim/Network.h"
#include "sdk/admob/Consent.h"
#include "sdk/admob/Types.h"

namespace sdk::admob::detail {

struct Run {
    Run();
    std::thread::id mainThread = std::this_thread::get_id();
    adsim::Network network;
    bool initialized = false;
    RequestConfiguration configuration;
    std::set<std::string> collapsibleIds;  // request ids a collapsible banner was served for
    ConsentStatus consentStatus = ConsentStatus::Unknown;
    bool consentFormAvailable = false;
    bool privacyOptionsRequired = false;
    int formSerial = 0;
};

Run& run();

// Kind "admob" (or the given kind), with "call" first.
void Trace(const char* call, std::vector<engine::trace::Field> fields = {}, const char* kind = "admob");
ResponseInfo MakeResponseInfo(Run& r, const std::string& adSource);
AdError MakeError(const adsim::ErrorProfile& error, const ResponseInfo& info = {});
// The error a load gets before the network is asked, if any (no unit id, offline).
std::optional<AdError> RequestError(const std::string& adUnitId);
// What a load answers once its latency has passed: the network's error, or a network error when
// the device went offline meanwhile; nothing when it is filled.
std::optional<AdError> LoadError(const adsim::LoadOutcome& outcome, const ResponseInfo& info);
std::vector<engine::trace::Field> RequestFields(const std::string& adUnitId, const AdRequest& request);
AdValue MakeValue(const adsim::Network& network, adsim::Format format, double revenue);

}  // namespace sdk::admob::detail
