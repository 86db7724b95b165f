#pragma once
// The AdMob SDK's global operations. Every call and callback is traced (kind "admob").
//
// Callbacks (load completions, listeners) never run inside the call that caused them. They run
// on the main thread from the frame loop, unless the profile sets "workerThreadCallbacks": then
// they run on the SDK's own callback thread, as the real SDK's do, except after
// SetRaiseAdEventsOnMainThread(true). The SDK's own state changes on the main thread either way;
// only the caller's code runs on the callback thread. Every SDK call is for the main thread
// (asserted): a callback on the SDK's thread hands its work over before calling back in.
#include <functional>

#include "sdk/admob/Types.h"

namespace sdk::admob {

class MobileAds {
  public:
    using InitializationCompleteCallback = std::function<void(const AdapterInitializationStatus&)>;

    // Starts the SDK once; the completion receives the profile's mediation adapters. A second
    // call completes again with the same statuses.
    static void Initialize(InitializationCompleteCallback onComplete);
    static bool IsInitialized();

    static void SetRequestConfiguration(const RequestConfiguration& configuration);
    static const RequestConfiguration& GetRequestConfiguration();

    static void SetRaiseAdEventsOnMainThread(bool mainThread);
    static bool RaiseAdEventsOnMainThread();
};

}  // namespace sdk::admob
