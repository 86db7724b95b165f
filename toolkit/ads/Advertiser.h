#pragma once
// One enabled network at run time: its adapter, its waterfall ranks and its unit ids.
#include <vector>

#include "engine/core/Object.h"
#include "toolkit/ads/AdSettings.h"
#include "toolkit/ads/ICustomAds.h"

namespace VornToolKit {

struct Advertiser {
    bool useGDPR = false;
    engine::Ref<ICustomAds> advertiserScript;
    SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
    MediationSettings mediationSettings;  // waterfall documents rewrite these ranks
    std::vector<PlatformSettings> platformSettings;

    Advertiser(bool useGDPR, ICustomAds& adapter, MediationSettings ranks,
               std::vector<PlatformSettings> platforms)
        : useGDPR(useGDPR), advertiserScript(adapter), advertiser(ranks.advertiser),
          mediationSettings(std::move(ranks)), platformSettings(std::move(platforms)) {}
};

}  // namespace VornToolKit
