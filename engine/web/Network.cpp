/*
 * Holds reachability as one program-wide flag, and logs and traces real changes only, not repeated
 * values.
 */
#include "engine/web/Network.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace engine {

void Network::SetReachable(bool reachable) {
    if (reachable_ == reachable) return;
    reachable_ = reachable;
    log::Info(reachable ? "network: reachable" : "network: unreachable");
    trace::Emit("network", {{"reachable", reachable}});
}

}  // namespace engine
