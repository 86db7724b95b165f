/*
 * Declares an adapter component that keeps separate state for each full-screen format
 * (interstitial, rewarded and app-open) and for the banner. The full-screen handlers, from load
 * through display to close, take the format as an argument, while banners have handlers of their
 * own. Show operations take a callback, and the class has fields of the matching callback types to
 * hold it until the outcome is known. Operations for formats that are not served are answered
 * inline with fixed results.
 */
#pragma once
// The adapter between the mediation core and the AppLovin MAX SDK: interstitial, rewarded,
// app-open and banner adverts with the same contract and event records as the AdMob adapter.
// MAX callbacks are handled as they arrive (brought onto the main thread first) and reloads are
// scheduled at once. MRECs and natives are not served here.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "toolkit/ads/ICustomAds.h"
#include "toolkit/ads/MainThreadQueue.h"

namespace sdk::applovin {
// Only references to these types appear below, so forward declarations are enough and a file that
// includes this header does not need the SDK's own headers.
struct AdInfo;
struct ErrorInfo;
}  // namespace sdk::applovin

namespace VornToolKit {

class CustomAppLovin : public ICustomAds {
  public:
    ~CustomAppLovin() override;

    // Seconds a closed rewarded advert waits for a reward the SDK reports after the close.
    static constexpr double kLateRewardGrace = 1.0;

    int maxRetryCount = 10;
    float waitAdditionRetryLoadAd = 0;
    UserConsent consent = UserConsent::Unset, ccpaConsent = UserConsent::Unset;
    std::string bannerId, rewardedVideoId, interstitialId, appOpenId, mrecId;
    // One counter for each full-screen format. ScheduleRetry takes its counter by reference, so it
    // can change the count of one format without touching the other two.
    int retryNumberInterstitial = 0, retryNumberRewarded = 0, retryNumberAppOpen = 0;
    bool rewardedVideoCompleted = false;
    bool directedForChildren = false;
    bool isCalledCreateBanner = false;
    bool debug = false;
    bool initialized = false;
    bool bannerUsed = false;
    // The negative start value lets a format that was never shown be told apart from one shown at
    // time 0.
    double timeShowAppOpen = -1, timeShowInterstitial = -1, timeShowRewarded = -1;
    bool isLockReloadInter = false, isLockReloadReward = false, isLockReloadAppOpen = false;
    bool isCallActionLoadAds = false;
    // Each callback below has a single slot, so storing a new one replaces whatever was still
    // pending. The interface allows at most one run per callback, so a slot must not be invoked
    // again after its callback has run.
    Displayed DisplayResult;
    Done OnInterstitialClosed, OnAppOpenAdClosed;
    // Separate from OnInterstitialClosed because one ShowInterstitial overload takes a callback
    // that receives the network's name, while the other two take one without arguments.
    ClosedBy OnInterstitialClosedWithAdvertiser;
    Rewarded OnCompleteMethod;
    std::string adSourceNameInterstitial, adSourceNameRewarded, adSourceNameAppOpen, adSourceNameBanner;

    void InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                       const std::vector<PlatformSettings>& platforms) override;
    // Native adverts are never available here: loading and registering do nothing, and the data is
    // always empty, so callers must handle nullopt.
    void LoadNativeAd() override {}
    bool IsNativeAdAvailable() override { return false; }
    void NativeAdRegisterViewObject(engine::GameObject&) override {}
    void NativeAdRegisterViewObject(NativeAdComponentType, engine::GameObject&) override {}
    std::optional<NativeAdData> GetNativeAdData() override { return std::nullopt; }
    bool IsAppOpenAvailable() override;
    void ShowAppOpenAd() override;
    void ShowAppOpenAd(Done closed) override;
    bool IsRewardVideoAvailable() override;
    void ShowRewardVideo(Rewarded complete) override;
    void ShowRewardVideo(Rewarded complete, std::string_view placement) override;
    bool IsInterstitialAvailable() override;
    void ShowInterstitial(Done closed) override;
    void ShowInterstitial(Done closed, std::string_view placement) override;
    void ShowInterstitial(ClosedBy closed) override;
    // True whether or not a banner has loaded, so callers cannot use it as a readiness test; the
    // result of a show comes through the callback given to ShowBanner.
    bool IsBannerAvailable() override { return true; }
    void ShowBanner(Displayed result) override;
    void HideBanner() override;
    void ForceReloadBanner() override {}
    void DestroyBanner() override;
    bool BannerAlreadyUsed() override { return bannerUsed; }
    void ResetBannerUsage() override { bannerUsed = false; }
    bool IsMrecAvailable() override { return false; }
    void ShowMRec() override {}
    void HideMRec() override {}
    void DestroyMrec() override {}
    void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) override;
    bool HasBuiltInConsentWindow() override { return false; }
    void ShowBuiltInConsentWindow(Done done) override;
    // Zero is the interface's way of saying that no banner height is known, so layout code must
    // not take it as a measured size.
    float BannerHeight() override { return 0; }
    SupportedAdvertisers SupportedAdvertiser() override { return SupportedAdvertisers::AppLovin; }
    std::string InterstitialId() override { return interstitialId; }
    std::string RewardedId() override { return rewardedVideoId; }
    std::string AppOpenId() override { return appOpenId; }

    bool GDPRConsentWasSet();
    bool GetGDPRConsent();
    bool CCPAConsentWasSet();
    bool GetCCPAConsent();
    void SetGDPRConsent(bool accept);
    void SetCCPAConsent(bool accept);

    void LoadInterstitial();
    void LoadRewardedVideo();
    void LoadAppOpen();

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

  private:
    // Declared without a body, so its definition can use SDK types without bringing them into this
    // header.
    struct Subscription;
    void OnSdkInitialized();
    void LoadAdsManualOnce();
    void LoadInitial(bool manualOnly);
    void SubscribeFullScreen(SupportedAdTypes format);
    void SubscribeBanner();
    void CreateBanner();
    void ApplyFlags();
    AdEventData Record(SupportedAdTypes format, const std::string& source = {}) const;
    void Debug(std::string_view line) const;
    std::int64_t SinceMs(double since) const;
    void ScheduleRetry(SupportedAdTypes format, int& counter, const char* label);

    void Loaded(SupportedAdTypes format, const sdk::applovin::AdInfo& info);
    void LoadFailed(SupportedAdTypes format, const sdk::applovin::ErrorInfo& error);
    // The trailing underscore is needed because Displayed is already the callback type inherited
    // from ICustomAds and is used for a field above.
    void Displayed_(SupportedAdTypes format, const sdk::applovin::AdInfo& info);
    void Hidden(SupportedAdTypes format, const sdk::applovin::AdInfo& info);
    void DisplayFailed(SupportedAdTypes format, const sdk::applovin::ErrorInfo& error,
                       const sdk::applovin::AdInfo& info);
    void Clicked(SupportedAdTypes format, const sdk::applovin::AdInfo& info);
    void RewardReceived(const sdk::applovin::AdInfo& info);
    void RevenuePaid(SupportedAdTypes format, const sdk::applovin::AdInfo& info);
    void SettleReward(bool rewarded);
    // Takes the number of the show it waits for. If show 3 closes and show 4 starts within the
    // second of grace, 3 no longer equals rewardShow_, so the old wait can tell that it is out of
    // date.
    engine::Routine LateRewardGrace(std::uint64_t show);
    void BannerLoaded(const sdk::applovin::AdInfo& info);
    void BannerLoadFailed(const sdk::applovin::ErrorInfo& error);
    void BannerClicked(const sdk::applovin::AdInfo& info);
    void InvokeDisplayResult(bool displayed);

    // Shared ownership lets a callback hold its own copy, which keeps the queue alive even if the
    // adapter is destroyed first.
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    // Plain closures, so the undo steps for events of different types can sit in one list.
    std::vector<std::function<void()>> unsubscribe_;
    // All false at the start. An index must stay within 0 to 6, as a plain array does no bounds
    // check.
    bool subscribed_[7] = {};
    bool bannerSubscribed_ = false;
    bool bannerHasLoaded_ = false;
    bool interShowing_ = false, rewardShowing_ = false, appOpenShowing_ = false;
    std::uint64_t rewardShow_ = 0;     // counts rewarded shows, so a grace settles only its own
    bool rewardAwaitingLate_ = false;  // closed without reward; a late reward may still come
    engine::EventHandle manualLoadHandle_ = 0;
};

}  // namespace VornToolKit
