/*
 * Binds the Firebase settings to profile keys, loads them from a path and checks their ranges.
 * Each module has its own group of settings, and the top-level Behaviour joins the groups under
 * one key each. The paths given in Check repeat that nesting, so a renamed key has to be changed
 * in both places.
 */
#include "sdk/firebase/Behaviour.h"

#include "engine/reflect/Reflect.h"
#include "sdk/standin/Profile.h"

// Gives the texts for the fetch outcomes, in lower case unlike the dependency statuses. The
// specialisation has to stand before any code that would use EnumNames for this type.
template <>
struct engine::EnumNames<sdk::firebase::FetchOutcome> {
    static constexpr engine::EnumMember<sdk::firebase::FetchOutcome> members[] = {
        {sdk::firebase::FetchOutcome::Success, "success"},
        {sdk::firebase::FetchOutcome::Failure, "failure"},
        {sdk::firebase::FetchOutcome::Throttled, "throttled"}};
};

namespace sdk::firebase {

VORN_REFLECT_AS(DependencyBehaviour, "FirebaseDependencyBehaviour") {
    r.Field("status", &DependencyBehaviour::status);
    r.Field("latency", &DependencyBehaviour::latency);
}

VORN_REFLECT_AS(RemoteConfigBehaviour, "FirebaseRemoteConfigBehaviour") {
    r.Field("endpoint", &RemoteConfigBehaviour::endpoint);
    r.Field("latency", &RemoteConfigBehaviour::latency);
    r.Field("activateLatency", &RemoteConfigBehaviour::activateLatency);
    r.Field("outcome", &RemoteConfigBehaviour::outcome);
    r.Field("failureRate", &RemoteConfigBehaviour::failureRate);
    r.Field("throttleSeconds", &RemoteConfigBehaviour::throttleSeconds);
}

VORN_REFLECT_AS(AnalyticsBehaviour, "FirebaseAnalyticsBehaviour") {
    r.Field("endpoint", &AnalyticsBehaviour::endpoint);
    r.Field("batchSize", &AnalyticsBehaviour::batchSize);
    r.Field("uploadInterval", &AnalyticsBehaviour::uploadInterval);
    r.Field("requestTimeout", &AnalyticsBehaviour::requestTimeout);
}

VORN_REFLECT_AS(MessagingBehaviour, "FirebaseMessagingBehaviour") {
    r.Field("tokenLatency", &MessagingBehaviour::tokenLatency);
}

// These keys form the first part of each path in Check, as in "/analytics/batchSize".
VORN_REFLECT_AS(Behaviour, "FirebaseBehaviour") {
    r.Field("dependencies", &Behaviour::dependencies);
    r.Field("remoteConfig", &Behaviour::remoteConfig);
    r.Field("analytics", &Behaviour::analytics);
    r.Field("messaging", &Behaviour::messaging);
}

// Delays may be 0, which asks for no waiting. The paths tell the reader of a message which profile
// entry is wrong.
void Behaviour::Check(standin::ProfileChecks& c) const {
    c.AtLeastZero(dependencies.latency, "/dependencies/latency");
    c.AtLeastZero(remoteConfig.latency, "/remoteConfig/latency");
    c.AtLeastZero(remoteConfig.activateLatency, "/remoteConfig/activateLatency");
    c.Fraction(remoteConfig.failureRate, "/remoteConfig/failureRate");
    c.AtLeastZero(remoteConfig.throttleSeconds, "/remoteConfig/throttleSeconds");
    // Both ends are allowed: 1 and 500 pass, 0 and 501 are reported with the value found.
    c.Require(analytics.batchSize >= 1 && analytics.batchSize <= 500, "/analytics/batchSize",
              "expected a whole number from 1 to 500, got " + std::to_string(analytics.batchSize));
    c.AtLeastZero(analytics.uploadInterval, "/analytics/uploadInterval");
    // Unlike the delays, a timeout of 0 is refused. Written as "above 0", the test also refuses
    // NaN, since every ordered comparison with NaN is false.
    c.Require(analytics.requestTimeout > 0, "/analytics/requestTimeout",
              "expected a number above 0");
    c.AtLeastZero(messaging.tokenLatency, "/messaging/tokenLatency");
}

Behaviour LoadBehaviour(const std::string& path) {
    return standin::LoadProfile<Behaviour>(path);
}

}  // namespace sdk::firebase
