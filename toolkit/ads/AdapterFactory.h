#pragma once
// Which adapter serves a network. The core adds adapters through this hook so a run (or a test)
// can supply its own; by default AdMob gets CustomAdmob and AppLovin CustomAppLovin.
#include <functional>

#include "engine/core/GameObject.h"
#include "toolkit/ads/AdTypes.h"
#include "toolkit/ads/ICustomAds.h"

namespace VornToolKit {

using AdapterFactory = std::function<ICustomAds&(engine::GameObject& host, SupportedAdvertisers network)>;

// The factory in use; setting an empty one restores the default.
AdapterFactory& CurrentAdapterFactory();
ICustomAds& AddDefaultAdapter(engine::GameObject& host, SupportedAdvertisers network);

}  // namespace VornToolKit
