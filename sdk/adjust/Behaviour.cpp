/*
 * Binds the names used in the behaviour profile to the struct members and loads a profile from a
 * path, with a check that holds the latency to zero or more.
 */
#include "sdk/adjust/Behaviour.h"

#include "engine/reflect/Reflect.h"
#include "sdk/standin/Profile.h"

namespace sdk::adjust {

// adid has no entry here, so a profile cannot supply it through these fields.
VORN_REFLECT_AS(AdjustAttribution, "AdjustAttributionBehaviour") {
    r.Field("trackerToken", &AdjustAttribution::trackerToken);
    r.Field("trackerName", &AdjustAttribution::trackerName);
    r.Field("network", &AdjustAttribution::network);
    r.Field("campaign", &AdjustAttribution::campaign);
    r.Field("adgroup", &AdjustAttribution::adgroup);
    r.Field("creative", &AdjustAttribution::creative);
    r.Field("clickLabel", &AdjustAttribution::clickLabel);
}

VORN_REFLECT_AS(Behaviour, "AdjustBehaviour") {
    r.Field("sendsAttribution", &Behaviour::sendsAttribution);
    r.Field("attributionLatency", &Behaviour::attributionLatency);
    r.Field("attribution", &Behaviour::attribution);
}

void Behaviour::Check(standin::ProfileChecks& c) const {
    c.AtLeastZero(attributionLatency, "/attributionLatency");
}

Behaviour LoadBehaviour(const std::string& path) {
    return standin::LoadProfile<Behaviour>(path);
}

}  // namespace sdk::adjust
