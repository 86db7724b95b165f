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
    State() { AdjustLog::SetLevel(AdjustLogLevel::Info); }
    std::optional<AdjustConfig> config;  // set once started
    std::string adid;
    std::optional<AdjustAttribution> attribution;
    standin::Deliveries deliveries;
};

standin::PerRun<State>& run() {
    static standin::PerRun<State> state;
    return state;
}

bool IsToken(const std::string& token, std::size_t length) {
    return token.size() == length &&
           std::all_of(token.begin(), token.end(), [](unsigned char c) { return std::isalnum(c); });
}

// Deep links may carry click ids: the trace keeps scheme, host and path.
std::string Traceable(const std::string& url) {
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
    if (!IsToken(config.appToken, 12))
        return LogError("malformed app token \"" + standin::Masked(config.appToken) +
                        "\"; the SDK is not started");
    AdjustLog::SetLevel(config.logLevel == AdjustLogLevel::Suppress && !config.allowSuppressLogLevel
                            ? AdjustLogLevel::Assert
                            : config.logLevel);
    s.config = config;
    s.adid = standin::SeededHex(StandIn::options().seed, "adjust_adid", 32);
    engine::trace::Emit("adjust", {{"call", std::string("start")},
                                   {"app_token", standin::Masked(config.appToken)},
                                   {"environment", engine::EnumToString(config.environment)},
                                   {"log_level", engine::EnumToString(config.logLevel)}});
    const Behaviour behaviour = LoadBehaviour(StandIn::options().profile);
    if (!behaviour.sendsAttribution) return;
    AdjustAttribution attribution = behaviour.attribution;
    attribution.adid = s.adid;
    s.deliveries.After(behaviour.attributionLatency, [&s, attribution] {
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

void Adjust::trackEvent(const AdjustEvent& event) {
    State& s = run().Get();
    std::vector<engine::trace::Field> fields{{"event_token", event.eventToken()}};
    if (event.revenue()) {
        fields.emplace_back("revenue", *event.revenue());
        fields.emplace_back("currency", event.currency());
    }
    AddParameters(fields, "partner.", event.partnerParameters());
    AddParameters(fields, "callback.", event.callbackParameters());
    bool sent = false;
    if (!s.config)
        LogError("trackEvent before start; the event \"" + event.eventToken() + "\" is dropped");
    else if (!IsToken(event.eventToken(), 6))
        LogError("malformed event token \"" + event.eventToken() + "\"; the event is dropped");
    else
        sent = true;
    fields.emplace_back("sent", sent);
    engine::trace::Emit("adjust_event", std::move(fields));
}

void Adjust::trackAdRevenue(const AdjustAdRevenue& r) {
    State& s = run().Get();
    std::vector<engine::trace::Field> fields{{"source", r.source()}};
    if (r.revenue()) {
        fields.emplace_back("revenue", *r.revenue());
        fields.emplace_back("currency", r.currency());
    }
    if (r.adImpressionsCount())
        fields.emplace_back("ad_impressions", std::int64_t{*r.adImpressionsCount()});
    for (const auto& [key, value] :
         {std::pair{"network", &r.network()}, {"unit", &r.unit()}, {"placement", &r.placement()}})
        if (!value->empty()) fields.emplace_back(key, *value);
    bool sent = false;
    if (!s.config)
        LogError("trackAdRevenue before start; the revenue is dropped");
    else if (r.source().empty())
        LogError("an advert revenue needs a source; it is dropped");
    else
        sent = true;
    fields.emplace_back("sent", sent);
    engine::trace::Emit("adjust_ad_revenue", std::move(fields));
}

void Adjust::processDeeplink(const std::string& url) {
    State& s = run().Get();
    const bool sent = s.config.has_value() && !url.empty();
    if (!sent)
        LogError(url.empty() ? "an empty deep link is ignored"
                             : "processDeeplink before start; ignored");
    engine::trace::Emit(
        "adjust",
        {{"call", std::string("processDeeplink")}, {"url", Traceable(url)}, {"sent", sent}});
}

std::optional<AdjustAttribution> Adjust::getAttribution() {
    return run().Get().attribution;
}

std::string Adjust::getAdid() {
    return run().Get().adid;
}

}  // namespace sdk::adjust
