/*
 * Models the Adjust calls locally: checks each request, updates one shared State and emits a trace
 * record of the outcome. start validates the app token, stores the config, derives the device id
 * and may schedule an attribution. Events and advert revenue need that config and then pass
 * through Sends, which applies the disabled and offline switches. Those switches and the global
 * parameters can be set before start, since they live in the State and not in the config.
 */
#include "sdk/adjust/Adjust.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <vector>

#include "engine/core/Trace.h"
#include "sdk/adjust/AdjustLog.h"
#include "sdk/adjust/Behaviour.h"
#include "sdk/adjust/StandIn.h"
#include "sdk/standin/Deliveries.h"
#include "sdk/standin/PerRun.h"
#include "sdk/standin/Secret.h"
#include "sdk/standin/Seeded.h"

namespace sdk::adjust {
namespace {

struct State {
    // A new State puts the log level back to Info; start later replaces it with the level from the
    // config.
    State() { AdjustLog::SetLevel(AdjustLogLevel::Info); }
    std::optional<AdjustConfig> config;  // set once started
    std::string adid;
    std::optional<AdjustAttribution> attribution;
    standin::Deliveries deliveries;
    bool enabled = true, forgotten = false, offline = false;
    std::size_t held = 0;  // events sent while offline, going out when back online
    Parameters globalPartner, globalCallback;
};

standin::PerRun<State>& run() {
    static standin::PerRun<State> state;
    return state;
}

// Keeps keys unique within a list. An existing key gets the new value in its old position; a new
// key goes to the end, so the order of first insertion is kept.
void SetParameter(Parameters& list, const std::string& key, const std::string& value) {
    for (auto& [k, v] : list)
        if (k == key) {
            v = value;
            return;
        }
    list.emplace_back(key, value);
}

void RemoveParameter(Parameters& list, const std::string& key) {
    std::erase_if(list, [&](const auto& p) { return p.first == key; });
}

void Control(const char* call, std::vector<engine::trace::Field> more = {}) {
    // The call name is put in front, so it is the first field of the record whatever extra fields
    // the caller passes.
    more.insert(more.begin(), {"call", std::string(call)});
    engine::trace::Emit("adjust", std::move(more));
}

// Whether a tracked item leaves now; offline it is held (and counted) instead.
bool Sends(State& s, std::vector<engine::trace::Field>& fields) {
    // Disabled is tested before offline, so an item tracked while both apply is refused with an
    // error and not counted as held.
    if (!s.enabled) {
        LogError(s.forgotten ? "the device was forgotten; nothing is sent" : "the SDK is disabled; nothing is sent");
        return false;
    }
    if (s.offline) {
        // Only the count is kept, not the item itself. The caller's record then carries held =
        // true together with sent = false.
        ++s.held;
        fields.emplace_back("held", true);
        return false;
    }
    return true;
}

// The length must match exactly: for length 6, "abc123" passes, while "abc12" and "abc-12" fail.
// The unsigned char parameter matters because std::isalnum is undefined for negative values.
bool IsToken(const std::string& token, std::size_t length) {
    return token.size() == length &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Deep links may carry click ids: the trace keeps scheme, host and path.
std::string Traceable(const std::string& url) {
    // Cuts at whichever of ? or # comes first, so "a/b?c=1#d" becomes "a/b". With neither present,
    // find_first_of returns npos and substr keeps the whole string.
    return url.substr(0, url.find_first_of("?#"));
}

void AddParameters(std::vector<engine::trace::Field>& fields, const char* prefix,
                   const Parameters& list) {
    for (const auto& [key, value] : list) fields.emplace_back(std::string(prefix) + key, value);
}

}  // namespace

void Adjust::start(const AdjustConfig& config) {
    State& s = run().Get();
    if (s.config) return LogWarning("start called again; the SDK is started already");
    // Checked before anything is stored, so after a refused token the SDK still counts as not
    // started and a later start with a good token can succeed.
    if (!IsToken(config.appToken, 12))
        return LogError("malformed app token \"" + standin::Masked(config.appToken) +
                        "\"; the SDK is not started");
    // Suppress is honoured only if the config also allows it; otherwise the level becomes Assert.
    // Other levels pass through unchanged.
    AdjustLog::SetLevel(config.logLevel == AdjustLogLevel::Suppress && !config.allowSuppressLogLevel
                            ? AdjustLogLevel::Assert
                            : config.logLevel);
    // Filling config is what marks the SDK as started: isStarted and the tracking calls test only
    // whether it has a value.
    s.config = config;
    s.adid = standin::SeededHex(StandIn::options().seed, "adjust_adid", 32);
    engine::trace::Emit("adjust", {{"call", std::string("start")},
                                   {"app_token", standin::Masked(config.appToken)},
                                   {"environment", engine::EnumToString(config.environment)},
                                   {"log_level", engine::EnumToString(config.logLevel)}});
    const Behaviour behaviour = LoadBehaviour(StandIn::options().profile);
    // A profile without attribution ends here: the SDK is started, but getAttribution stays empty
    // and the callback is not called.
    if (!behaviour.sendsAttribution) return;
    AdjustAttribution attribution = behaviour.attribution;
    attribution.adid = s.adid;
    // The attribution is captured by copy because the local ends with start. The State is captured
    // by reference, and the delivery queue is a member of that same State.
    s.deliveries.After(behaviour.attributionLatency, [&s, attribution] {
        // Stored before the callback runs, so a callback that calls getAttribution already sees
        // the new value.
        s.attribution = attribution;
        engine::trace::Emit("adjust", {{"call", std::string("attribution")},
                                       {"tracker_name", attribution.trackerName},
                                       {"network", attribution.network},
                                       {"campaign", attribution.campaign}});
        LogInfo("attribution: " + attribution.trackerName + " / " + attribution.network);
        if (s.config->attributionCallback) s.config->attributionCallback(attribution);
    });
}

bool Adjust::isStarted() {
    return run().Get().config.has_value();
}

// Collects the fields first and decides afterwards whether the event goes out, so a dropped or
// held event leaves a full record too, with sent = false.
void Adjust::trackEvent(const AdjustEvent& event) {
    State& s = run().Get();
    std::vector<engine::trace::Field> fields{{"event_token", event.eventToken()}};
    // Currency is recorded only together with a revenue; an event without revenue has neither
    // field.
    if (event.revenue()) {
        fields.emplace_back("revenue", *event.revenue());
        fields.emplace_back("currency", event.currency());
    }
    // Global parameters come before the event's own. Fields are appended, not merged, so a key
    // present in both lists appears twice, the event's value last.
    AddParameters(fields, "partner.", s.globalPartner);
    AddParameters(fields, "callback.", s.globalCallback);
    AddParameters(fields, "partner.", event.partnerParameters());
    AddParameters(fields, "callback.", event.callbackParameters());
    bool sent = false;
    // The order of tests decides the message: not started is reported before a malformed token,
    // and Sends is reached only when both tests pass, so a bad event is not counted as held.
    if (!s.config)
        LogError("trackEvent before start; the event \"" + event.eventToken() + "\" is dropped");
    else if (!IsToken(event.eventToken(), 6))
        LogError("malformed event token \"" + event.eventToken() + "\"; the event is dropped");
    else
        sent = Sends(s, fields);
    fields.emplace_back("sent", sent);
    engine::trace::Emit("adjust_event", std::move(fields));
}

// Follows the same pattern as trackEvent, but the required item is a non-empty source, and global
// parameters are not added.
void Adjust::trackAdRevenue(const AdjustAdRevenue& r) {
    State& s = run().Get();
    std::vector<engine::trace::Field> fields{{"source", r.source()}};
    if (r.revenue()) {
        fields.emplace_back("revenue", *r.revenue());
        fields.emplace_back("currency", r.currency());
    }
    if (r.adImpressionsCount())
        fields.emplace_back("ad_impressions", std::int64_t{*r.adImpressionsCount()});
    // The pairs hold pointers to the strings, so nothing is copied for the test; empty names are
    // left out of the record.
    for (const auto& [key, value] :
         {std::pair{"network", &r.network()}, {"unit", &r.unit()}, {"placement", &r.placement()}})
        if (!value->empty()) fields.emplace_back(key, *value);
    bool sent = false;
    if (!s.config)
        LogError("trackAdRevenue before start; the revenue is dropped");
    else if (r.source().empty())
        LogError("an advert revenue needs a source; it is dropped");
    else
        sent = Sends(s, fields);
    fields.emplace_back("sent", sent);
    engine::trace::Emit("adjust_ad_revenue", std::move(fields));
}

void Adjust::processDeeplink(const std::string& url) {
    State& s = run().Get();
    const bool sent = s.config.has_value() && !url.empty();
    // An empty link is reported as such even before start, because the url is tested first when
    // the message is chosen.
    if (!sent)
        LogError(url.empty() ? "an empty deep link is ignored"
                             : "processDeeplink before start; ignored");
    engine::trace::Emit(
        "adjust",
        {{"call", std::string("processDeeplink")}, {"url", Traceable(url)}, {"sent", sent}});
}

void Adjust::enable() {
    State& s = run().Get();
    // Returns before the trace, so a refused enable leaves only the warning. No call here clears
    // forgotten, so gdprForgetMe cannot be undone within the same State.
    if (s.forgotten) return LogWarning("the device was forgotten; the SDK stays disabled");
    s.enabled = true;
    Control("enable");
}

void Adjust::disable() {
    run().Get().enabled = false;
    Control("disable");
}

bool Adjust::isEnabled() {
    return run().Get().enabled;
}

void Adjust::switchToOfflineMode() {
    run().Get().offline = true;
    Control("switchToOfflineMode");
}

void Adjust::switchBackToOnlineMode() {
    State& s = run().Get();
    s.offline = false;
    // The count is reported before it is cleared: three items held offline give sent_held = 3, and
    // the next switch starts again from 0.
    Control("switchBackToOnlineMode", {{"sent_held", static_cast<std::int64_t>(s.held)}});
    s.held = 0;
}

void Adjust::setPushToken(const std::string& token) {
    Control("setPushToken", {{"token", standin::Masked(token)}});
}

void Adjust::gdprForgetMe() {
    State& s = run().Get();
    // Set along with enabled = false, which alone could be reversed by enable. It also selects the
    // "forgotten" message in Sends.
    s.forgotten = true;
    s.enabled = false;
    Control("gdprForgetMe");
}

void Adjust::addGlobalPartnerParameter(const std::string& key, const std::string& value) {
    SetParameter(run().Get().globalPartner, key, value);
    // Only the key is traced here; the value appears later in the records of events that carry it.
    Control("addGlobalPartnerParameter", {{"key", key}});
}

void Adjust::removeGlobalPartnerParameter(const std::string& key) {
    RemoveParameter(run().Get().globalPartner, key);
    // The record is written even if the key was not in the list, in which case the removal changes
    // nothing.
    Control("removeGlobalPartnerParameter", {{"key", key}});
}

void Adjust::removeGlobalPartnerParameters() {
    run().Get().globalPartner.clear();
    Control("removeGlobalPartnerParameters");
}

// Callback parameters have their own list, so the same key can hold a different value here than
// among the partner parameters.
void Adjust::addGlobalCallbackParameter(const std::string& key, const std::string& value) {
    SetParameter(run().Get().globalCallback, key, value);
    Control("addGlobalCallbackParameter", {{"key", key}});
}

void Adjust::removeGlobalCallbackParameter(const std::string& key) {
    RemoveParameter(run().Get().globalCallback, key);
    Control("removeGlobalCallbackParameter", {{"key", key}});
}

void Adjust::removeGlobalCallbackParameters() {
    run().Get().globalCallback.clear();
    Control("removeGlobalCallbackParameters");
}

void Adjust::trackThirdPartySharing(bool enabled) {
    // The choice is only traced; it is not stored and does not affect what Sends allows.
    Control("trackThirdPartySharing", {{"enabled", enabled}});
}

void Adjust::trackMeasurementConsent(bool consent) {
    Control("trackMeasurementConsent", {{"consent", consent}});
}

std::optional<AdjustAttribution> Adjust::getAttribution() {
    return run().Get().attribution;
}

std::string Adjust::getAdid() {
    return run().Get().adid;
}

}  // namespace sdk::adjust
