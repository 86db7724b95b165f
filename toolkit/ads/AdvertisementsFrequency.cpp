// Waterfall selection, frequency rules, show verdicts and availability.
#include "engine/core/Time.h"
#include "toolkit/ads/Advertisements.h"

namespace VornToolKit {
namespace {
float Now() { return static_cast<float>(engine::Time::time()); }
}  // namespace

// Decides whether an adapter may be picked for a format. Native and MREC are matched by network
// alone and say nothing about loading, so callers must check the load state themselves.
bool Advertisements::Ready(ICustomAds& adapter, const Advertiser& advertiser, SupportedAdTypes format) {
    switch (format) {
        // The used check lets a pass move on: an adapter that was tried and marked as used is not
        // picked again in the same pass.
        case SupportedAdTypes::Banner: return adapter.IsBannerAvailable() && !adapter.BannerAlreadyUsed();
        case SupportedAdTypes::Interstitial: return adapter.IsInterstitialAvailable();
        case SupportedAdTypes::Rewarded: return adapter.IsRewardVideoAvailable();
        case SupportedAdTypes::AppOpen: return adapter.IsAppOpenAvailable();
        case SupportedAdTypes::Native: return advertiser.advertiser == SupportedAdvertisers::Admob;
        case SupportedAdTypes::MREC: return advertiser.advertiser == SupportedAdvertisers::AppLovin;
        case SupportedAdTypes::None: break;
    }
    return false;
}

// Returns the first ready adapter in rank order, or null when the list is empty or nobody is
// ready. A network without an adapter is passed over.
ICustomAds* Advertisements::UseOrder(const std::vector<std::size_t>& list, SupportedAdTypes format) {
    for (std::size_t i : list) {
        Advertiser& a = allAdvertisers[i];
        ICustomAds* adapter = a.advertiserScript.get();
        if (adapter && Ready(*adapter, a, format)) return adapter;
    }
    return nullptr;
}

// Finds a network by name without asking about readiness or the ads switches, and the adapter
// inside the result can still be null.
Advertiser* Advertisements::FirstOf(const std::vector<std::size_t>& list, SupportedAdvertisers network) {
    for (std::size_t i : list)
        if (allAdvertisers[i].advertiser == network) return &allAdvertisers[i];
    return nullptr;
}

bool Advertisements::AnyFullScreenRequested() const {
    // The stamps start to count once above zero, so zero in all three means no full-screen advert
    // has been requested yet.
    return timeShowAppOpen > 0 || timeShowInterstitial > 0 || timeShowRewarded > 0;
}

bool Advertisements::IntervalsAllow(float fromStart, float withAppOpen, float withInter,
                                    float withReward) const {
    const float now = Now();
    // With no stamps there is nothing to measure from, so only the start delay counts. At time 20
    // with a start delay of 10 and a spacing of 30, an advert is allowed, whereas subtracting a
    // zero stamp would give 20 and refuse it.
    if (!AnyFullScreenRequested()) return now > fromStart;
    // All conditions must hold together. The start delay has to be exceeded, while a spacing is
    // met as soon as it is reached: a stamp of 100 with a spacing of 30 allows time 130.
    return now > fromStart && now - timeShowAppOpen >= withAppOpen &&
           now - timeShowInterstitial >= withInter && now - timeShowRewarded >= withReward;
}

bool Advertisements::CanShowInterstitial() const {
    return IntervalsAllow(intervalInterstitialFromStart, intervalBetweenInterstitialAppOpen,
                          intervalBetweenInterstitial, intervalBetweenInterstitialRewarded);
}

bool Advertisements::CanShowOpenAd() const {
    return IntervalsAllow(intervalAppOpenFromStart, intervalBetweenAppOpen,
                          intervalBetweenAppOpenInterstitial, intervalBetweenAppOpenRewarded);
}

// Stamps the app-open time without showing anything, which restarts the app-open spacing.
// Interstitials are held back too, since they measure their own spacing from the same stamp.
void Advertisements::SkipTimeAppOpen() { timeShowAppOpen = Now(); }

// Names the first rule that fails, so the order of the checks decides the reason given. At time
// 100, with spacings of 30 and stamps of 90 for app-open and 95 for interstitial, the verdict
// names app-open although both fail.
ADConditionShowReult Advertisements::IntervalVerdict(float fromStart, float withAppOpen,
                                                     float withInter, float withReward) const {
    using R = ADConditionShowReult;
    if (!AnyFullScreenRequested()) return R::Co_Eligible;
    const float now = Now();
    if (now < fromStart) return R::Not_Enough_Interval_Time_From_Start;
    if (now - timeShowAppOpen < withAppOpen) return R::Not_Enough_Interval_Time_With_AppOpen;
    if (now - timeShowInterstitial < withInter) return R::Not_Enough_Interval_Time_With_Inter;
    if (now - timeShowRewarded < withReward) return R::Not_Enough_Interval_Time_With_Reward;
    return R::Co_Eligible;
}

// Removal is tested before loading, and loading before the intervals, so a player without adverts
// gets Ad_Removed even when nothing is loaded.
ADConditionShowReult Advertisements::AdConditionShowReult(SupportedAdTypes format, bool loaded) const {
    using R = ADConditionShowReult;
    const bool adsOff = !CanShowAds() || !allowShowAds;
    switch (format) {
        case SupportedAdTypes::Interstitial:
            if (adsOff) return R::Ad_Removed;
            if (!loaded) return R::Ad_Not_Loaded;
            return IntervalVerdict(intervalInterstitialFromStart, intervalBetweenInterstitialAppOpen,
                                   intervalBetweenInterstitial, intervalBetweenInterstitialRewarded);
        case SupportedAdTypes::AppOpen:
            if (adsOff) return R::Ad_Removed;
            if (!loaded) return R::Ad_Not_Loaded;
            return IntervalVerdict(intervalAppOpenFromStart, intervalBetweenAppOpen,
                                   intervalBetweenAppOpenInterstitial, intervalBetweenAppOpenRewarded);
        case SupportedAdTypes::Native:
            // Native adverts outlive the ads-disabled switch unless removeNativeAdsWhenRemoveAds
            // is set.
            if (removeNativeAdsWhenRemoveAds && adsOff) return R::Ad_Removed;
            return loaded ? R::Co_Eligible : R::Ad_Not_Loaded;
        // Rewarded adverts ignore both the ads-disabled switch and the intervals; only loading
        // matters.
        case SupportedAdTypes::Rewarded: return loaded ? R::Co_Eligible : R::Ad_Not_Loaded;
        default: return R::Co_Eligible;
    }
}

bool Advertisements::IsInterstitialAvailable() {
    if (!CanShowAds() || !allowShowAds) return false;
    return UseOrder(interstitialAdvertisers, SupportedAdTypes::Interstitial) != nullptr;
}

// The advertiser is returned even when it is not ready, and is null only if the network is not in
// the interstitial list. The null test comes first because the later terms dereference it.
std::pair<Advertiser*, bool> Advertisements::IsInterstitialAvailable(SupportedAdvertisers network) {
    Advertiser* a = FirstOf(interstitialAdvertisers, network);
    const bool ready = a && CanShowAds() && allowShowAds && a->advertiserScript &&
                       a->advertiserScript->IsInterstitialAvailable();
    return {a, ready};
}

// Unlike the interstitial and app-open checks, this one does not ask CanShowAds or allowShowAds,
// so rewarded videos stay on offer after adverts are removed.
bool Advertisements::IsRewardVideoAvailable() {
    return UseOrder(rewardedAdvertisers, SupportedAdTypes::Rewarded) != nullptr;
}

bool Advertisements::IsAppOpenAvailable() {
    if (!CanShowAds() || !allowShowAds) return false;
    return UseOrder(appOpenAdvertisers, SupportedAdTypes::AppOpen) != nullptr;
}

}  // namespace VornToolKit
