/*
 * Describes the ad settings records to the reflection layer and offers lookups on them. The
 * VORN_REFLECT blocks pair a text name with each member, going from the nested records up to
 * AdSettings. Load fetches the shared record from the engine's resources; callers then use
 * GetAdvertiserSettings or GetPlaftormSettings to pick a network, and MediationSettings::For to
 * pick a format. The lookups return pointers into the record, not copies, so the record has to be
 * kept alive while they are used.
 */
#include "toolkit/ads/AdSettings.h"

#include "engine/reflect/Reflect.h"
#include "engine/resources/Resources.h"

namespace VornToolKit {

// The text is the field's outside name and the member pointer says where its value lives. Renaming
// the C++ member alone keeps the outside name; changing the text changes the name that reflection
// sees.
VORN_REFLECT(AdvertiserId) {
    r.Field("id", &AdvertiserId::id);
    r.Field("displayName", &AdvertiserId::displayName);
    r.Field("notRequired", &AdvertiserId::notRequired);
}

// The ids and the has... switches are separate fields, so filling in an id does not set the switch
// of that format, and the reverse.
VORN_REFLECT(PlatformSettings) {
    r.Field("platform", &PlatformSettings::platform);
    r.Field("enabled", &PlatformSettings::enabled);
    r.Field("appId", &PlatformSettings::appId);
    r.Field("idBanner", &PlatformSettings::idBanner);
    r.Field("idInterstitial", &PlatformSettings::idInterstitial);
    r.Field("idRewarded", &PlatformSettings::idRewarded);
    r.Field("idAppOpen", &PlatformSettings::idAppOpen);
    r.Field("idNative", &PlatformSettings::idNative);
    r.Field("idMrec", &PlatformSettings::idMrec);
    r.Field("hasBanner", &PlatformSettings::hasBanner);
    r.Field("hasInterstitial", &PlatformSettings::hasInterstitial);
    r.Field("hasRewarded", &PlatformSettings::hasRewarded);
    r.Field("hasAppOpen", &PlatformSettings::hasAppOpen);
    r.Field("hasNative", &PlatformSettings::hasNative);
    r.Field("hasMrec", &PlatformSettings::hasMrec);
    r.Field("directedForChildren", &PlatformSettings::directedForChildren);
}

// platformSettings nests the record described above. This is the list that GetPlaftormSettings
// hands out after matching on the advertiser field.
VORN_REFLECT(AdvertiserSettings) {
    r.Field("advertiser", &AdvertiserSettings::advertiser);
    r.Field("useSDK", &AdvertiserSettings::useSDK);
    r.Field("useGDPR", &AdvertiserSettings::useGDPR);
    r.Field("useMrec", &AdvertiserSettings::useMrec);
    r.Field("preprocessorDirective", &AdvertiserSettings::preprocessorDirective);
    r.Field("sdkLink", &AdvertiserSettings::sdkLink);
    r.Field("platformSettings", &AdvertiserSettings::platformSettings);
}

VORN_REFLECT(AdTypeSettings) {
    r.Field("adType", &AdTypeSettings::adType);
    r.Field("order", &AdTypeSettings::order);
}

// Every format has a named field here and a matching case in For; a new format needs both, or For
// returns null for it.
VORN_REFLECT(MediationSettings) {
    r.Field("advertiser", &MediationSettings::advertiser);
    r.Field("advertiserName", &MediationSettings::advertiserName);
    r.Field("bannerSettings", &MediationSettings::bannerSettings);
    r.Field("interstitialSettings", &MediationSettings::interstitialSettings);
    r.Field("rewardedSettings", &MediationSettings::rewardedSettings);
    r.Field("appOpenSettings", &MediationSettings::appOpenSettings);
    r.Field("nativeSettings", &MediationSettings::nativeSettings);
    r.Field("mrecSettings", &MediationSettings::mrecSettings);
}

// The outside names repeat the members' own spelling, including the mix of upper and lower case
// first letters (IntervalBetweenAppOpen but intervalBetweenCollapsibleBanner). Copy that exact
// spelling when referring to a field by name.
VORN_REFLECT(AdSettings) {
    r.Field("mediationSettings", &AdSettings::mediationSettings);
    r.Field("advertiserSettings", &AdSettings::advertiserSettings);
    r.Field("consentCanvas", &AdSettings::consentCanvas);
    r.Field("consentPopup", &AdSettings::consentPopup);
    r.Field("enableTestAllDevices", &AdSettings::enableTestAllDevices);
    r.Field("debugMode", &AdSettings::debugMode);
    r.Field("debugLog", &AdSettings::debugLog);
    r.Field("useAdmobNativeAd", &AdSettings::useAdmobNativeAd);
    r.Field("useMrecAd", &AdSettings::useMrecAd);
    r.Field("nativePopupText", &AdSettings::nativePopupText);
    r.Field("externalFileUrl", &AdSettings::externalFileUrl);
    r.Field("IntervalAppOpenFromStart", &AdSettings::IntervalAppOpenFromStart);
    r.Field("IntervalBetweenAppOpen", &AdSettings::IntervalBetweenAppOpen);
    r.Field("IntervalBetweenAppOpenInterstitial", &AdSettings::IntervalBetweenAppOpenInterstitial);
    r.Field("IntervalBetweenAppOpenRewarded", &AdSettings::IntervalBetweenAppOpenRewarded);
    r.Field("IntervalInterstitialFromStart", &AdSettings::IntervalInterstitialFromStart);
    r.Field("IntervalBetweenInterstitial", &AdSettings::IntervalBetweenInterstitial);
    r.Field("IntervalBetweenInterstitialRewarded", &AdSettings::IntervalBetweenInterstitialRewarded);
    r.Field("IntervalBetweenInterstitialAppOpen", &AdSettings::IntervalBetweenInterstitialAppOpen);
    r.Field("RemoveNativeAdsWhenRemoveAds", &AdSettings::RemoveNativeAdsWhenRemoveAds);
    r.Field("MaxRetryLoadAd", &AdSettings::MaxRetryLoadAd);
    r.Field("WaitAdditionRetryLoadAd", &AdSettings::WaitAdditionRetryLoadAd);
    r.Field("enableLoadingShow", &AdSettings::enableLoadingShow);
    r.Field("enableCustomLoadingShow", &AdSettings::enableCustomLoadingShow);
    r.Field("timeLoadingShow", &AdSettings::timeLoadingShow);
    r.Field("disableAutoShowAppOpenWhenAppPause", &AdSettings::disableAutoShowAppOpenWhenAppPause);
    r.Field("bannerType", &AdSettings::bannerType);
    r.Field("bannerPosition", &AdSettings::bannerPosition);
    r.Field("useAdmobCollapsibleBanner", &AdSettings::useAdmobCollapsibleBanner);
    r.Field("intervalCollapsibleBannerFromStart", &AdSettings::intervalCollapsibleBannerFromStart);
    r.Field("hideBannerWhenShowAppOpen", &AdSettings::hideBannerWhenShowAppOpen);
    r.Field("hideBannerWhenShowInterstitial", &AdSettings::hideBannerWhenShowInterstitial);
    r.Field("hideBannerWhenShowRewarded", &AdSettings::hideBannerWhenShowRewarded);
    r.Field("intervalBetweenCollapsibleBanner", &AdSettings::intervalBetweenCollapsibleBanner);
    r.Field("loadAdsType", &AdSettings::loadAdsType);
    r.Field("appOpenLoadManual", &AdSettings::appOpenLoadManual);
    r.Field("rewardLoadManual", &AdSettings::rewardLoadManual);
    r.Field("interLoadManual", &AdSettings::interLoadManual);
    r.Field("mrecLoadManual", &AdSettings::mrecLoadManual);
    r.Field("nativeLoadManual", &AdSettings::nativeLoadManual);
    r.Field("enableAppLovinMediationsDebug", &AdSettings::enableAppLovinMediationsDebug);
    r.Field("mrecPosition", &AdSettings::mrecPosition);
    r.Field("AdmobKey", &AdSettings::AdmobKey);
    r.Field("ApplovinKey", &AdSettings::ApplovinKey);
    r.Field("adOrderJson", &AdSettings::adOrderJson);
}

// The name is derived from the enum value once, at construction. Both are ordinary fields
// afterwards, so assigning a new advertiser later does not update advertiserName.
MediationSettings::MediationSettings(SupportedAdvertisers network)
    : advertiser(network), advertiserName(engine::EnumToString(network)) {}

// Maps a format to its field in this object. The switch has no default label, which lets compilers
// that check enum switches point out a format added without a case.
const AdTypeSettings* MediationSettings::For(SupportedAdTypes format) const {
    switch (format) {
        case SupportedAdTypes::Banner: return &bannerSettings;
        case SupportedAdTypes::Interstitial: return &interstitialSettings;
        case SupportedAdTypes::Rewarded: return &rewardedSettings;
        case SupportedAdTypes::AppOpen: return &appOpenSettings;
        case SupportedAdTypes::Native: return &nativeSettings;
        case SupportedAdTypes::MREC: return &mrecSettings;
        case SupportedAdTypes::None: break;
    }
    // Reached for None and for numeric values outside the enum, so callers have to check for null
    // before using the result.
    return nullptr;
}

// Reuses the const overload so that the mapping exists once. std::as_const selects that overload;
// without it the call would resolve to this function and recurse endlessly. Casting const away is
// valid because the object is not const here.
AdTypeSettings* MediationSettings::For(SupportedAdTypes format) {
    return const_cast<AdTypeSettings*>(std::as_const(*this).For(format));
}

// Finds the mediation entry by enum value and ignores advertiserName. If a network is listed twice
// the first entry wins, and a network that is not listed gives null. The pointer refers to an
// element of mediationSettings, so adding or removing entries can invalidate it.
const MediationSettings* AdSettings::GetAdvertiserSettings(SupportedAdvertisers advertiser) const {
    for (const auto& m : mediationSettings)
        if (m.advertiser == advertiser) return &m;
    return nullptr;
}

// Returns the network's whole platform list, without filtering by platform or by the enabled flag;
// that choice is left to the caller. Null means the network has no entry, whereas a pointer to an
// empty vector means it has one with no platforms configured.
const std::vector<PlatformSettings>* AdSettings::GetPlaftormSettings(
    SupportedAdvertisers advertiser) const {
    for (const auto& a : advertiserSettings)
        if (a.advertiser == advertiser) return &a.platformSettings;
    return nullptr;
}

// The result is shared and const, so holders can read the record but not change it through this
// pointer. Keep the shared_ptr for as long as pointers from the lookups above are in use.
std::shared_ptr<const AdSettings> AdSettings::Load() {
    return engine::Resources::LoadRecord<AdSettings>("AdSettingsData");
}

}  // namespace VornToolKit
