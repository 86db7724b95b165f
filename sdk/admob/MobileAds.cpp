/*
 * Holds the SDK-wide switches in the Run object and traces each change. Initialize reports the
 * profile's adapters after a delay, while the configuration and the callback thread choice take
 * effect at once.
 */
#include "sdk/admob/MobileAds.h"

#include "engine/core/Log.h"
#include "sdk/admob/AdMobRun.h"

namespace sdk::admob {
namespace {

const char* Name(TagForChildDirectedTreatment t) {
    return t == TagForChildDirectedTreatment::True    ? "true"
           : t == TagForChildDirectedTreatment::False ? "false"
                                                      : "unspecified";
}
const char* Name(TagForUnderAgeOfConsent t) {
    return t == TagForUnderAgeOfConsent::True    ? "true"
           : t == TagForUnderAgeOfConsent::False ? "false"
                                                 : "unspecified";
}
// Unspecified leaves the switch and shares the final return with values outside the enum.
const char* Name(MaxAdContentRating r) {
    switch (r) {
        case MaxAdContentRating::G: return "G";
        case MaxAdContentRating::PG: return "PG";
        case MaxAdContentRating::T: return "T";
        case MaxAdContentRating::MA: return "MA";
        case MaxAdContentRating::Unspecified: break;
    }
    return "unspecified";
}

}  // namespace

// The flag is set before the latency starts, so IsInitialized() is already true while the
// completion is pending. The trace reads it first: again is false on the first call and true on
// the second.
void MobileAds::Initialize(InitializationCompleteCallback onComplete) {
    detail::Run& r = detail::run();
    detail::Trace("initialize", {{"again", r.initialized}});
    r.initialized = true;
    AdapterInitializationStatus status;
    // The map is keyed by name, so two adapters with one name leave a single entry, the later one.
    for (const auto& a : r.network.profile().adapters)
        status.adapter_status_map[a.name] = {a.ready ? AdapterState::Ready : AdapterState::NotReady,
                                             a.description, 0};
    // The statuses are captured by value, so the completion reports the adapters as they were at
    // the call. An empty callback is allowed; only the trace is written then.
    r.network.After(r.network.profile().initLatency, [&r, status, done = std::move(onComplete)] {
        detail::Trace("initialized", {{"adapters", static_cast<std::int64_t>(status.adapter_status_map.size())}});
        if (done) r.network.Raise(nullptr, [done, status] { done(status); });
    });
}

bool MobileAds::IsInitialized() {
    return detail::run().initialized;
}

// Replaces the whole configuration, so fields the caller left at their defaults overwrite earlier
// settings.
void MobileAds::SetRequestConfiguration(const RequestConfiguration& c) {
    detail::Run& r = detail::run();
    r.configuration = c;
    std::string devices;
    // Joins the ids for the trace: "a" and "b" become "a,b".
    for (const auto& d : c.test_device_ids) devices += (devices.empty() ? "" : ",") + d;
    detail::Trace("setRequestConfiguration",
                  {{"max_ad_content_rating", std::string(Name(c.max_ad_content_rating))},
                   {"tag_for_child_directed_treatment", std::string(Name(c.tag_for_child_directed_treatment))},
                   {"tag_for_under_age_of_consent", std::string(Name(c.tag_for_under_age_of_consent))},
                   {"test_device_ids", devices}});
}

// Refers to the stored object, so a later SetRequestConfiguration changes what the caller sees
// through it.
const RequestConfiguration& MobileAds::GetRequestConfiguration() {
    return detail::run().configuration;
}

void MobileAds::SetRaiseAdEventsOnMainThread(bool mainThread) {
    detail::run().network.SetMainThread(mainThread);
    detail::Trace("setRaiseAdEventsOnMainThread", {{"main_thread", mainThread}});
}

bool MobileAds::RaiseAdEventsOnMainThread() {
    return detail::run().network.mainThread();
}

}  // namespace sdk::admob
