/*
 * Holds the state of one simulated AdMob run and the helpers its advert code shares for tracing,
 * response details, errors and paid values. The Run is built from StandIn::options(), so the
 * profile and seed must be configured before that happens. A load passes RequestError before the
 * network is asked and LoadError once the latency is over.
 */
#include "sdk/admob/AdMobRun.h"

#include <cassert>
#include <cmath>
#include <thread>

#include "engine/web/Network.h"
#include "sdk/admob/StandIn.h"
#include "sdk/standin/PerRun.h"
#include "sdk/standin/Seeded.h"

namespace sdk::admob::detail {
namespace {

// The loop gives the six formats the same source and errors; the lines after it set only what
// differs between them.
adsim::NetworkProfile Defaults() {
    adsim::NetworkProfile p;
    p.adapters = {{"com.google.android.gms.ads.MobileAds", true, "Ready"}};
    for (auto* f : {&p.interstitial, &p.rewarded, &p.appOpen, &p.banner, &p.mrec, &p.native}) {
        f->adSources = {"AdMob Network"};
        f->failures = {{3, "No fill."}};
        f->showFailure = {0, "The ad could not be shown."};
    }
    p.rewarded.watchTime = 30;
    p.rewarded.revenue = 0.01;
    p.appOpen.watchTime = 5;
    p.appOpen.closeButtonAfter = 2;
    p.banner.revenue = p.mrec.revenue = p.native.revenue = 0.0003;
    return p;
}

// A name that matches none of the three, an empty one included, gives Unknown.
AdValuePrecision Precision(const std::string& name) {
    if (name == "estimated") return AdValuePrecision::Estimated;
    if (name == "publisher_defined") return AdValuePrecision::PublisherProvided;
    if (name == "exact") return AdValuePrecision::Precise;
    return AdValuePrecision::Unknown;
}

}  // namespace

Run::Run()
    : network("admob", adsim::LoadNetworkProfile(StandIn::options().profile, Defaults()),
              StandIn::options().seed) {}

// mainThread is taken from whichever thread constructs the Run, so the first call has to come from
// the main thread as well. The check is an assert and is compiled out when NDEBUG is defined.
Run& run() {
    static standin::PerRun<Run> state;
    Run& r = state.Get();
    // The SDK's calls are for the main thread; a callback on the SDK's thread must hand over first.
    assert(std::this_thread::get_id() == r.mainThread && "SDK called off the main thread");
    return r;
}

void Trace(const char* call, std::vector<engine::trace::Field> fields, const char* kind) {
    fields.insert(fields.begin(), {"call", std::string(call)});
    engine::trace::Emit(kind, std::move(fields));
}

ResponseInfo MakeResponseInfo(Run& r, const std::string& adSource) {
    ResponseInfo info;
    // Draw() is called twice per response, for this id and then for the source id below; keep that
    // order if the ids are to stay the same for a given seed.
    info.response_id = standin::SeededHex(r.network.Draw(), "admob_response", 16);
    AdapterResponseInfo loaded;
    loaded.ad_source_name = adSource;
    // Any other source name is appended as it is, spaces included: "Foo Bar" becomes
    // "com.google.ads.mediation.Foo Bar".
    loaded.adapter_class_name = adSource == "AdMob Network"
                                    ? "com.google.ads.mediation.admob.AdMobAdapter"
                                    : "com.google.ads.mediation." + adSource;
    loaded.ad_source_id = standin::SeededHex(r.network.Draw(), "admob_source", 8);
    info.mediation_adapter_class_name = loaded.adapter_class_name;
    info.adapter_responses = {loaded};
    info.loaded_adapter_response_info = loaded;
    return info;
}

AdError MakeError(const adsim::ErrorProfile& e, const ResponseInfo& info) {
    AdError error;
    error.code = e.code;
    error.message = e.message;
    error.response_info = info;
    return error;
}

std::optional<AdError> RequestError(const std::string& adUnitId) {
    // The unit id is tested first, so an empty id while offline reports code 1, not 2.
    if (adUnitId.empty()) return MakeError({1, "Invalid request: the ad unit id is empty."});
    if (!engine::Network::IsReachable()) return MakeError({2, "Network error."});
    return std::nullopt;
}

std::optional<AdError> LoadError(const adsim::LoadOutcome& outcome, const ResponseInfo& info) {
    // Being offline outranks the outcome: even a filled load fails here with code 2. Unlike in
    // RequestError, the error carries the response info.
    if (!engine::Network::IsReachable()) return MakeError({2, "Network error."}, info);
    if (!outcome.filled) return MakeError(outcome.error, info);
    return std::nullopt;
}

std::vector<engine::trace::Field> RequestFields(const std::string& adUnitId, const AdRequest& request) {
    std::vector<engine::trace::Field> fields{{"unit", adUnitId}};
    // Only the extras filed under kAdMobAdapter are traced, for example "collapsible" as
    // "extra.collapsible"; those of other adapters are left out.
    if (auto it = request.extras.find(AdRequest::kAdMobAdapter); it != request.extras.end())
        for (const auto& [key, value] : it->second) fields.emplace_back("extra." + key, value);
    if (!request.keywords.empty()) {
        std::string keywords;
        for (const auto& k : request.keywords) keywords += (keywords.empty() ? "" : ",") + k;
        fields.emplace_back("keywords", keywords);
    }
    return fields;
}

AdValue MakeValue(const adsim::Network& network, adsim::Format format, double revenue) {
    AdValue value;
    // Micros are millionths of a currency unit: 0.0003 becomes 300. Rounding matters because the
    // product may land just below the whole number, and truncating would then give 299.
    value.value_micros = std::llround(revenue * 1'000'000);
    value.precision_type = Precision(network.profile().format(format).precision);
    return value;
}

}  // namespace sdk::admob::detail
