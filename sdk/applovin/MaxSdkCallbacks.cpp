/*
 * Hands out references to the event sets held by the current run object, not copies, so a handler
 * added here changes that run's state; fetch the set again after a new run starts.
 */
#include "sdk/applovin/MaxSdkCallbacks.h"

#include "sdk/applovin/MaxRun.h"

namespace sdk::applovin {

MaxEvent<const SdkConfiguration&>& MaxSdkCallbacks::OnSdkInitializedEvent() { return detail::run().initialized; }
FullScreenCallbacks& MaxSdkCallbacks::Interstitial() { return detail::run().interstitial; }
FullScreenCallbacks& MaxSdkCallbacks::Rewarded() { return detail::run().rewarded; }
FullScreenCallbacks& MaxSdkCallbacks::AppOpen() { return detail::run().appOpen; }
AdViewCallbacks& MaxSdkCallbacks::Banner() { return detail::run().banner; }
AdViewCallbacks& MaxSdkCallbacks::MRec() { return detail::run().mrec; }

}  // namespace sdk::applovin
