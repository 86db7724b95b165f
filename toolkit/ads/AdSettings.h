#pragma once
// The "AdSettingsData" settings record: which networks are used, their unit ids per platform,
// their waterfall ranks and the frequency and behaviour defaults of the ad layer. Read-only at
// run time; the core copies what it needs into its working fields.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Template.h"
#include "toolkit/ads/AdTypes.h"

namespace VornToolKit {

// A unit or application id; its value is a setting of the game, never a constant of the code.
struct AdvertiserId {
    std::string id;
    std::string displayName;
    bool notRequired = true;  // true when created without a label

    AdvertiserId() = default;
    explicit AdvertiserId(std::string label) : displayName(std::move(label)), notRequired(false) {}
};

struct PlatformSettings {
    SupportedPlatforms platform = SupportedPlatforms::Android;
    bool enabled = false;
    AdvertiserId appId;
    AdvertiserId idBanner, idInterstitial, idRewarded, idAppOpen, idNative, idMrec;
    bool hasBanner = false, hasInterstitial = false, hasRewarded = false, hasAppOpen = false,
         hasNative = false, hasMrec = false;
    bool directedForChildren = false;
};

struct AdvertiserSettings {
    SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
    bool useSDK = false;
    bool useGDPR = false;
    bool useMrec = false;
    std::string preprocessorDirective, sdkLink;
    std::vector<PlatformSettings> platformSettings;
};

// A network's rank in one format's waterfall: 0 keeps it out, lower ranks are tried first.
struct AdTypeSettings {
    SupportedAdTypes adType = SupportedAdTypes::None;
    int order = 0;

    AdTypeSettings() = default;
    explicit AdTypeSettings(SupportedAdTypes type) : adType(type) {}
    int Order() const { return order; }
};

struct MediationSettings {
    SupportedAdvertisers advertiser = SupportedAdvertisers::Admob;
    std::string advertiserName = "Admob";
    AdTypeSettings bannerSettings{SupportedAdTypes::Banner};
    AdTypeSettings interstitialSettings{SupportedAdTypes::Interstitial};
    AdTypeSettings rewardedSettings{SupportedAdTypes::Rewarded};
    AdTypeSettings appOpenSettings{SupportedAdTypes::AppOpen};
    AdTypeSettings nativeSettings{SupportedAdTypes::Native};
    AdTypeSettings mrecSettings{SupportedAdTypes::MREC};

    MediationSettings() = default;
    explicit MediationSettings(SupportedAdvertisers network);
    // The rank record of a format; null for None.
    AdTypeSettings* For(SupportedAdTypes format);
    const AdTypeSettings* For(SupportedAdTypes format) const;
};

struct AdSettings {
    std::vector<MediationSettings> mediationSettings;
    std::vector<AdvertiserSettings> advertiserSettings;
    std::shared_ptr<const engine::Template> consentCanvas;
    std::shared_ptr<const engine::Template> consentPopup;
    bool enableTestAllDevices = false;
    bool debugMode = false;
    bool debugLog = false;
    bool useAdmobNativeAd = false, useMrecAd = false;
    std::string nativePopupText =
        "We will use your data to provide a better and personalized ad experience.";
    std::string externalFileUrl = "Paste your external config file url here";
    float IntervalAppOpenFromStart = 5;
    float IntervalBetweenAppOpen = 5;
    float IntervalBetweenAppOpenInterstitial = 5;
    float IntervalBetweenAppOpenRewarded = 5;
    float IntervalInterstitialFromStart = 5;
    float IntervalBetweenInterstitial = 5;
    float IntervalBetweenInterstitialRewarded = 5;
    float IntervalBetweenInterstitialAppOpen = 5;
    bool RemoveNativeAdsWhenRemoveAds = false;
    int MaxRetryLoadAd = 10;
    float WaitAdditionRetryLoadAd = 0;
    bool enableLoadingShow = true;
    bool enableCustomLoadingShow = false;
    float timeLoadingShow = 1.0f;
    bool disableAutoShowAppOpenWhenAppPause = false;
    BannerType bannerType = BannerType::Adaptive;
    BannerPosition bannerPosition = BannerPosition::Bottom;
    bool useAdmobCollapsibleBanner = false;
    float intervalCollapsibleBannerFromStart = 0;
    bool hideBannerWhenShowAppOpen = false;
    bool hideBannerWhenShowInterstitial = false;
    bool hideBannerWhenShowRewarded = false;
    float intervalBetweenCollapsibleBanner = 5;
    LoadAdsType loadAdsType = LoadAdsType::Automatic;
    bool appOpenLoadManual = false, rewardLoadManual = false, interLoadManual = false,
         mrecLoadManual = false, nativeLoadManual = false;
    bool enableAppLovinMediationsDebug = false;
    MrecPosition mrecPosition = MrecPosition::BottomCenter;
    std::string AdmobKey, ApplovinKey;  // JSON texts: defaults of the remote unit-id documents
    std::string adOrderJson;            // JSON text: default of the remote waterfall document

    // The first waterfall entry of the network (the name is historical), or null.
    const MediationSettings* GetAdvertiserSettings(SupportedAdvertisers advertiser) const;
    // The platform list of the network's first switch entry, or null.
    const std::vector<PlatformSettings>* GetPlaftormSettings(SupportedAdvertisers advertiser) const;

    // The record "AdSettingsData" from resources (cached); null, with the file and what is
    // wrong logged, when it is missing or does not read.
    static std::shared_ptr<const AdSettings> Load();
};

}  // namespace VornToolKit
