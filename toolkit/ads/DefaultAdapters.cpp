/*
 * Maps a network to its adapter component on the host; every value other than AppLovin gets the
 * AdMob adapter.
 */
#include "toolkit/ads/AdapterFactory.h"
#include "toolkit/ads/CustomAdmob.h"
#include "toolkit/ads/CustomAppLovin.h"

namespace VornToolKit {

ICustomAds& AddDefaultAdapter(engine::GameObject& host, SupportedAdvertisers network) {
    if (network == SupportedAdvertisers::AppLovin) return host.AddComponent<CustomAppLovin>();
    return host.AddComponent<CustomAdmob>();
}

}  // namespace VornToolKit
