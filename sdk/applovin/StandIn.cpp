/*
 * Passes the wait on to the current run's network object.
 */
#include "sdk/applovin/StandIn.h"

#include "sdk/applovin/MaxRun.h"

namespace sdk::applovin {

void StandIn::WaitForCallbacks() {
    detail::run().network.WaitForCallbacks();
}

}  // namespace sdk::applovin
