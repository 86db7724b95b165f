/*
 * Binds the two Init settings to their profile keys, loads them from a path, and has Check require
 * the latency to be zero or more.
 */
#include "sdk/facebook/Behaviour.h"

#include "engine/reflect/Reflect.h"
#include "sdk/standin/Profile.h"

namespace sdk::facebook {

VORN_REFLECT_AS(Behaviour, "FacebookBehaviour") {
    r.Field("initSucceeds", &Behaviour::initSucceeds);
    r.Field("initLatency", &Behaviour::initLatency);
}

void Behaviour::Check(standin::ProfileChecks& c) const {
    c.AtLeastZero(initLatency, "/initLatency");
}

Behaviour LoadBehaviour(const std::string& path) {
    return standin::LoadProfile<Behaviour>(path);
}

}  // namespace sdk::facebook
