/*
 * Stands in for a real network so that a test decides when each advert answers. The core calls a
 * show method, which appends a text to the call list and stores the callback; nothing more happens
 * until the test fires it. The readiness flags are plain fields that a show neither checks nor
 * clears. UseFakeAdapters has to run before the ad layer starts, since the factory it installs
 * creates the adapters.
 */
#pragma once
// An adapter the test drives by hand: readiness per format, the shows it was asked for, and the
// callbacks it keeps until the test fires them.
#include <string>
#include <vector>

#include "toolkit/ads/AdapterFactory.h"
#include "toolkit/ads/ICustomAds.h"

namespace vorn::testing {

class FakeAdapter : public VornToolKit::ICustomAds {
  public:
    using A = VornToolKit::SupportedAdvertisers;
    A network = A::Admob;
    // Only banners are available at first; a test switches on the other formats it needs.
    bool interReady = false, rewardReady = false, appOpenReady = false, bannerAvailable = true;
    bool bannerUsed = false, mrecAvailable = false;
    std::vector<std::string> calls;  // "ShowInterstitial:placement", "ShowBanner", ...
    // One slot serves both interstitials and app-open adverts, so a later show with a callback
    // replaces the one kept here.
    Done closed;
    Rewarded rewarded;
    Displayed displayed;
    Done consentDone;
    VornToolKit::UserConsent consent = VornToolKit::UserConsent::Unset, ccpa = VornToolKit::UserConsent::Unset;
    int initializeCalls = 0;

    // Start-up is counted and not added to the call list, so look at initializeCalls and not at
    // Called.
    void InitializeAds(VornToolKit::UserConsent c, VornToolKit::UserConsent p,
                       const std::vector<VornToolKit::PlatformSettings>&) override {
        consent = c;
        ccpa = p;
        ++initializeCalls;
    }
    void LoadNativeAd() override { calls.push_back("LoadNativeAd"); }
    bool IsNativeAdAvailable() override { return false; }
    void NativeAdRegisterViewObject(engine::GameObject&) override {}
    void NativeAdRegisterViewObject(VornToolKit::NativeAdComponentType, engine::GameObject&) override {}
    std::optional<VornToolKit::NativeAdData> GetNativeAdData() override { return std::nullopt; }
    bool IsAppOpenAvailable() override { return appOpenReady; }
    void ShowAppOpenAd() override { calls.push_back("ShowAppOpenAd"); }
    // The text differs from the overload without a callback, so a test can tell which one the core
    // chose.
    void ShowAppOpenAd(Done c) override {
        calls.push_back("ShowAppOpenAd(closed)");
        closed = std::move(c);
    }
    bool IsRewardVideoAvailable() override { return rewardReady; }
    void ShowRewardVideo(Rewarded r) override {
        calls.push_back("ShowRewardVideo");
        rewarded = std::move(r);
    }
    void ShowRewardVideo(Rewarded r, std::string_view placement) override {
        calls.push_back("ShowRewardVideo:" + std::string(placement));
        rewarded = std::move(r);
    }
    bool IsInterstitialAvailable() override { return interReady; }
    void ShowInterstitial(Done c) override {
        calls.push_back("ShowInterstitial");
        closed = std::move(c);
    }
    void ShowInterstitial(Done c, std::string_view placement) override {
        calls.push_back("ShowInterstitial:" + std::string(placement));
        closed = std::move(c);
    }
    // Wraps the callback that wants a network name into the plain slot, so a test fires closed the
    // same way for every overload; the name passed is "Fake".
    void ShowInterstitial(ClosedBy c) override {
        calls.push_back("ShowInterstitial(network)");
        closed = [c] { c("Fake"); };
    }
    bool IsBannerAvailable() override { return bannerAvailable; }
    // The banner counts as used as soon as it is asked for, whether or not it is displayed later.
    void ShowBanner(Displayed d) override {
        calls.push_back("ShowBanner");
        bannerUsed = true;
        displayed = std::move(d);
    }
    void HideBanner() override { calls.push_back("HideBanner"); }
    void ForceReloadBanner() override { calls.push_back("ForceReloadBanner"); }
    void DestroyBanner() override { calls.push_back("DestroyBanner"); }
    bool BannerAlreadyUsed() override { return bannerUsed; }
    void ResetBannerUsage() override { bannerUsed = false; }
    bool IsMrecAvailable() override { return mrecAvailable; }
    void ShowMRec() override { calls.push_back("ShowMRec"); }
    void HideMRec() override { calls.push_back("HideMRec"); }
    void DestroyMrec() override { calls.push_back("DestroyMrec"); }
    void UpdateConsent(VornToolKit::UserConsent c, VornToolKit::UserConsent p) override {
        consent = c;
        ccpa = p;
        calls.push_back("UpdateConsent");
    }
    bool HasBuiltInConsentWindow() override { return network == A::Admob; }
    // The consent flow ends at once unless the test holds it.
    static inline bool holdConsent = false;
    // The switch is static and outlives a single test, which is why CoreTest sets it back to false
    // in its set-up. While it is true, the test has to call consentDone itself.
    void ShowBuiltInConsentWindow(Done done) override {
        calls.push_back("ShowBuiltInConsentWindow");
        if (holdConsent)
            consentDone = std::move(done);
        else
            done();
    }
    float BannerHeight() override { return 0; }
    A SupportedAdvertiser() override { return network; }
    // The number keeps the ids of the two networks apart, for example "inter-0" for AdMob and
    // "inter-1" for AppLovin.
    std::string InterstitialId() override { return "inter-" + std::to_string(int(network)); }
    std::string RewardedId() override { return "reward-" + std::to_string(int(network)); }
    std::string AppOpenId() override { return "aoa-" + std::to_string(int(network)); }

    // Compares the whole text: "ShowInterstitial" doesn't match "ShowInterstitial:level_failed".
    bool Called(const std::string& call) const {
        for (const auto& c : calls)
            if (c == call) return true;
        return false;
    }
    // Fires and drops the kept display callback.
    void Display(bool shown) {
        // The slot is emptied before the call, so a callback that leads to another ShowBanner can
        // store a new one without losing it. A second Display with nothing kept does nothing.
        if (auto d = std::exchange(displayed, nullptr)) d(shown);
    }
};

// Installs fake adapters for the next start-up; `fakes[n]` is the one of network n.
inline void UseFakeAdapters(FakeAdapter* (&fakes)[2]) {
    // The factory holds a reference to the caller's array, which must outlive it; AdsTest clears
    // the factory in its tear-down.
    VornToolKit::CurrentAdapterFactory() = [&fakes](engine::GameObject& host,
                                                   VornToolKit::SupportedAdvertisers network) -> VornToolKit::ICustomAds& {
        auto& fake = host.AddComponent<FakeAdapter>();
        fake.network = network;
        // The network's number is the index, so it must be 0 or 1. The host object owns the
        // adapter, and this pointer is valid only as long as that component exists.
        fakes[static_cast<int>(network)] = &fake;
        return fake;
    };
}

}  // namespace vorn::testing
