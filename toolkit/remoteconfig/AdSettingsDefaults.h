#pragma once
// The advert settings values that serve as defaults of the toolkit's remote keys. The ad layer
// owns the "AdSettingsData" record and supplies these through VornRemoteConfig::adSettingsLoader;
// enumerations arrive as their member names. Initial values are those of a new settings asset.
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/remoteconfig/VornRemoteConfigKey.h"

namespace VornToolKit {

struct AdSettingsDefaults {
    float IntervalAppOpenFromStart = 5;
    float IntervalBetweenAppOpen = 5;
    float IntervalBetweenAppOpenInterstitial = 5;
    float IntervalBetweenAppOpenRewarded = 5;
    float IntervalInterstitialFromStart = 5;
    float IntervalBetweenInterstitial = 5;
    float IntervalBetweenInterstitialRewarded = 5;
    float IntervalBetweenInterstitialAppOpen = 5;
    std::int32_t MaxRetryLoadAd = 10;
    float WaitAdditionRetryLoadAd = 0;
    bool enableLoadingShow = true;
    bool enableCustomLoadingShow = false;
    float timeLoadingShow = 1;
    std::string bannerType = "Adaptive";
    std::string bannerPosition = "Bottom";
    bool useAdmobCollapsibleBanner = false;
    float intervalCollapsibleBannerFromStart = 0;
    bool hideBannerWhenShowAppOpen = false;
    bool hideBannerWhenShowInterstitial = false;
    bool hideBannerWhenShowRewarded = false;
    float intervalBetweenCollapsibleBanner = 5;
    std::string mrecPosition = "BottomCenter";
    std::string AdmobKey, ApplovinKey, adOrderJson;  // JSON texts
};

// The default text of a key that comes from the ad settings; nothing for other keys.
std::optional<std::string> AdDefaultText(const AdSettingsDefaults& ad, VornRemoteConfigKey key);

// Values as the service keeps them: "True"/"False", decimal integers, shortest round-trip floats.
std::string RemoteText(bool value);
std::string RemoteText(std::int64_t value);
std::string RemoteText(float value);

}  // namespace VornToolKit
