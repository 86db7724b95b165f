/*
 * Turns advert settings into the text form kept by the remote-config service, one key at a time.
 * AdDefaultText picks the field for a key and passes numbers and switches through the matching
 * RemoteText overload, while fields that already hold text are returned unchanged.
 * GetDefaultRemoteConfig and BuildDefaults use the same functions, so values for publishing and
 * values registered at run time are spelled alike.
 */
#include "toolkit/remoteconfig/AdSettingsDefaults.h"

#include "engine/text/Format.h"

namespace VornToolKit {

std::string RemoteText(bool value) {
    return value ? "True" : "False";
}
std::string RemoteText(std::int64_t value) {
    return std::to_string(value);
}
std::string RemoteText(float value) {
    return engine::text::ToString(value);
}

// Both callers dereference the result without a check for the keys of their own lists, so a key
// added to such a list needs a case here first.
std::optional<std::string> AdDefaultText(const AdSettingsDefaults& ad, VornRemoteConfigKey key) {
    using K = VornRemoteConfigKey;
    switch (key) {
        case K::interval_appopen_from_start:
            return RemoteText(ad.IntervalAppOpenFromStart);
        case K::interval_between_appopen:
            return RemoteText(ad.IntervalBetweenAppOpen);
        case K::interval_between_appopen_interstitial:
            return RemoteText(ad.IntervalBetweenAppOpenInterstitial);
        case K::interval_between_appopen_rewarded:
            return RemoteText(ad.IntervalBetweenAppOpenRewarded);
        case K::interval_interstitial_from_start:
            return RemoteText(ad.IntervalInterstitialFromStart);
        case K::interval_between_interstitial:
            return RemoteText(ad.IntervalBetweenInterstitial);
        case K::interval_between_interstitial_rewarded:
            return RemoteText(ad.IntervalBetweenInterstitialRewarded);
        case K::interval_between_interstitial_appopen:
            return RemoteText(ad.IntervalBetweenInterstitialAppOpen);
        case K::max_retry_load_ad:
            // The widening is required: std::int32_t converts equally well to bool, std::int64_t
            // and float, so the plain call would be ambiguous.
            return RemoteText(std::int64_t{ad.MaxRetryLoadAd});
        case K::wait_addition_retry_load_ad:
            return RemoteText(ad.WaitAdditionRetryLoadAd);
        case K::enable_show_loading_ads:
            return RemoteText(ad.enableLoadingShow);
        case K::enable_custom_show_loading:
            return RemoteText(ad.enableCustomLoadingShow);
        case K::time_show_loading_ads:
            return RemoteText(ad.timeLoadingShow);
        case K::banner_type:
            return ad.bannerType;
        case K::banner_position:
            return ad.bannerPosition;
        case K::use_collapsible_banner:
            return RemoteText(ad.useAdmobCollapsibleBanner);
        case K::interval_collapsible_banner_from_start:
            return RemoteText(ad.intervalCollapsibleBannerFromStart);
        case K::hide_banner_when_show_appopen:
            return RemoteText(ad.hideBannerWhenShowAppOpen);
        case K::hide_banner_when_show_interstitial:
            return RemoteText(ad.hideBannerWhenShowInterstitial);
        case K::hide_banner_when_show_rewarded:
            return RemoteText(ad.hideBannerWhenShowRewarded);
        // The enumerator's spelling is also the key sent to the service through EnumToString, so
        // renaming the member would ask for a different remote value.
        case K::interval_beetween_collasible_banner:
            return RemoteText(ad.intervalBetweenCollapsibleBanner);
        case K::mrec_position:
            return ad.mrecPosition;
        case K::admob_key:
            return ad.AdmobKey;
        case K::applovin_key:
            return ad.ApplovinKey;
        case K::ads_order:
            return ad.adOrderJson;
        default:
            return std::nullopt;
    }
}

}  // namespace VornToolKit
