/*
 * Supplies the remote configuration with ad defaults taken from the settings record.
 * InstallAdSettingsLoader stores a callback; only when that callback runs is the record loaded and
 * flattened by ToRemoteDefaults. The kInstalled constant performs the installation during static
 * initialisation, so linking this source is enough.
 */
#include "toolkit/ads/AdSettingsHandOver.h"

#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {

// Copies field by field, so a new setting reaches the remote defaults only once it is added here
// and to AdSettingsDefaults.
AdSettingsDefaults ToRemoteDefaults(const AdSettings& s) {
    AdSettingsDefaults d;
    d.IntervalAppOpenFromStart = s.IntervalAppOpenFromStart;
    d.IntervalBetweenAppOpen = s.IntervalBetweenAppOpen;
    d.IntervalBetweenAppOpenInterstitial = s.IntervalBetweenAppOpenInterstitial;
    d.IntervalBetweenAppOpenRewarded = s.IntervalBetweenAppOpenRewarded;
    d.IntervalInterstitialFromStart = s.IntervalInterstitialFromStart;
    d.IntervalBetweenInterstitial = s.IntervalBetweenInterstitial;
    d.IntervalBetweenInterstitialRewarded = s.IntervalBetweenInterstitialRewarded;
    d.IntervalBetweenInterstitialAppOpen = s.IntervalBetweenInterstitialAppOpen;
    d.MaxRetryLoadAd = s.MaxRetryLoadAd;
    d.WaitAdditionRetryLoadAd = s.WaitAdditionRetryLoadAd;
    d.enableLoadingShow = s.enableLoadingShow;
    d.enableCustomLoadingShow = s.enableCustomLoadingShow;
    d.timeLoadingShow = s.timeLoadingShow;
    // Enums travel as member names: BannerType::Adaptive becomes "Adaptive", not 3.
    d.bannerType = engine::EnumToString(s.bannerType);
    d.bannerPosition = engine::EnumToString(s.bannerPosition);
    d.useAdmobCollapsibleBanner = s.useAdmobCollapsibleBanner;
    d.intervalCollapsibleBannerFromStart = s.intervalCollapsibleBannerFromStart;
    d.hideBannerWhenShowAppOpen = s.hideBannerWhenShowAppOpen;
    d.hideBannerWhenShowInterstitial = s.hideBannerWhenShowInterstitial;
    d.hideBannerWhenShowRewarded = s.hideBannerWhenShowRewarded;
    d.intervalBetweenCollapsibleBanner = s.intervalBetweenCollapsibleBanner;
    d.mrecPosition = engine::EnumToString(s.mrecPosition);
    // JSON texts are copied unparsed.
    d.AdmobKey = s.AdmobKey;
    d.ApplovinKey = s.ApplovinKey;
    d.adOrderJson = s.adOrderJson;
    return d;
}

// Captures nothing and reads no record yet; a null record becomes nullopt, which differs from a
// set of default values.
void InstallAdSettingsLoader() {
    VornRemoteConfig::adSettingsLoader = []() -> std::optional<AdSettingsDefaults> {
        auto settings = AdSettings::Load();
        if (!settings) return std::nullopt;
        return ToRemoteDefaults(*settings);
    };
}

namespace {
// Every run that loads the ad layer registers the toolkit's ad keys with their defaults.
[[maybe_unused]] const bool kInstalled = (InstallAdSettingsLoader(), true);
}  // namespace

}  // namespace VornToolKit
