/*
 * Passes the wait for pending callbacks on to the simulated network.
 */
#include "sdk/admob/StandIn.h"

#include "sdk/admob/AdMobRun.h"

namespace sdk::admob {

void StandIn::WaitForCallbacks() {
    detail::run().network.WaitForCallbacks();
}

}  // namespace sdk::admob
