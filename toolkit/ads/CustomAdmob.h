#pragma once
// The adapter between the mediation core and the AdMob SDK: interstitial, rewarded, app-open
// and (collapsible) banner adverts, AdMob's consent form, every request with the privacy
// extras, the shared reload policy, and one event record per SDK callback. Native and MREC
// adverts are served elsewhere (the native controllers and the MREC view), so those operations
// answer "not available".
//
// SDK callbacks may arrive on the SDK's thread: opened, closed and reward callbacks of
// full-screen adverts and the banner's loaded and impression callbacks set flags handled by the
// next frame step; every other callback is brought onto the main thread before it is handled.
#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "toolkit/ads/ICustomAds.h"
#include "toolkit/ads/MainThreadQueue.h"

namespace sdk::admob {
class InterstitialAd;
class RewardedAd;
class AppOpenAd;
class AdView;
class ConsentForm;
class AdListener;
class PaidEventListener;
struct AdRequest;
struct AdValue;
struct AdError;
}  // namespace sdk::admob

namespace VornToolKit {

class CustomAdmob : public ICustomAds {
  public:
    CustomAdmob();
    ~CustomAdmob() override;

    static constexpr double APPOPEN_TIMEOUT = 4 * 3600.0;  // seconds
    int maxRetryCount = 10;
    float waitWaterfallLoadAd = 0.1f;
    float waitAdditionRetryLoadAd = 0;
    Rewarded OnCompleteMethod;
    Done OnInterstitialClosed;
    Done OnAppOpenAdClosed;
    ClosedBy OnInterstitialClosedWithAdvertiser;
    Displayed DisplayResult;
    std::string rewardedVideoId, interstitialId, bannerId, appOpenId, nativeId;
    std::string consent, ccpaConsent;  // "1" when the stored answer is Deny
    std::string designedForFamilies;   // "true" or "false"
    bool directedForChildren = false;
    int currentRetryRewardedVideo = 0, currentRetryInterstitial = 0, currentRetryAppOpen = 0;
    bool debug = false;
    bool initialized = false;
    bool bannerLoaded = false, bannerUsed = false;
    double appOpenExpireTime = 0;  // real seconds
    double timeShowAppOpen = -1, timeShowInterstitial = -1, timeShowRewarded = -1;
    std::atomic<bool> interstitialFailedToLoad{false}, rewardedVideoFailedToLoad{false},
        appOpenFailedToLoad{false};
    bool forceReload = false;
    bool isCallLoadCollapsibleBanner = false;
    std::optional<AdLoadFailedData> bannerErrorLoadFailed, interstitialErrorLoadFailed,
        rewardedErrorLoadFailed;
    std::optional<AdPaidData> bannerPaidData, interstitialPaidData, rewardedPaidData, appOpenPaidData;
    std::atomic<bool> isRewardCloseCallback{false}, isRewardShowCallback{false},
        isRewardEarnCallback{false}, isInterCloseCallback{false}, isInterShowCallback{false},
        isBannerShowCallback{false}, isBannerLoadedCallback{false};
    float reloadTimeOfInterstitial = 30, reloadTimeOfRewardVideo = 30, reloadTimeOfAppOpen = 30;
    std::string adSourceNameInterstitial, adSourceNameRewarded, adSourceNameAppOpen, adSourceNameBanner;
    bool isLockReloadInter = false, isLockReloadReward = false, isLockReloadAppOpen = false;
    Done onConsentPopupClosed;
    float _bannerHeight = 100;
    bool isCallActionLoadAds = false;
    std::string UUID;

    // ICustomAds
    void InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                       const std::vector<PlatformSettings>& platforms) override;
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
    bool IsBannerAvailable() override { return true; }
    void ShowBanner(Displayed result) override;
    void HideBanner() override;
    void ForceReloadBanner() override;
    void DestroyBanner() override;
    bool BannerAlreadyUsed() override { return bannerUsed; }
    void ResetBannerUsage() override { bannerUsed = false; }
    bool IsMrecAvailable() override { return false; }
    void ShowMRec() override {}
    void HideMRec() override {}
    void DestroyMrec() override {}
    void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) override;
    bool HasBuiltInConsentWindow() override { return true; }
    void ShowBuiltInConsentWindow(Done done) override;
    float BannerHeight() override { return _bannerHeight; }
    SupportedAdvertisers SupportedAdvertiser() override { return SupportedAdvertisers::Admob; }
    std::string InterstitialId() override { return interstitialId; }
    std::string RewardedId() override { return rewardedVideoId; }
    std::string AppOpenId() override { return appOpenId; }

    bool GDPRConsentWasSet();
    bool GetGDPRConsent();
    bool CCPAConsentWasSet();
    bool GetCCPAConsent();
    void SetGDPRConsent(bool accept);
    void SetCCPAConsent(bool accept);

    // The request of a format with the privacy extras (and, for a banner, the collapsible ones).
    sdk::admob::AdRequest CreateRequest(SupportedAdTypes format);
    void LoadInterstitial();
    void LoadRewardedVideo();
    void LoadAppOpen();

    void Update() override;
    void OnApplicationFocus(bool focused) override;
    void OnDestroy() override;

  private:
    class Listeners;
    friend class Listeners;

    void OnInitializationComplete(const std::string& statuses);
    void LoadAdsManualOnce();
    void LoadInitial(bool manualOnly);
    AdEventData Record(SupportedAdTypes format) const;
    void Debug(std::string_view line) const;
    std::int64_t SinceMs(double since) const;

    void InterstitialLoaded(std::unique_ptr<sdk::admob::InterstitialAd> ad);
    void RewardedLoaded(std::unique_ptr<sdk::admob::RewardedAd> ad);
    void AppOpenLoaded(std::unique_ptr<sdk::admob::AppOpenAd> ad);
    void LoadFailed(SupportedAdTypes format, const sdk::admob::AdError& error);
    void Paid(SupportedAdTypes format, const sdk::admob::AdValue& value);

    void HandleInterstitialOpened();
    void HandleInterstitialClosed();
    void HandleInterstitialShowFailed(const std::string& message);
    void HandleRewardedOpened();
    void HandleRewardedClosed();
    void HandleRewardEarned();
    void HandleRewardedShowFailed(const std::string& message);
    void HandleAppOpenOpened();
    void HandleAppOpenClosed();
    void HandleAppOpenShowFailed(const std::string& message);
    void HandleClicked(SupportedAdTypes format);

    void LoadBanner();
    void DestroyBannerView();
    void InvokeDisplayResult(bool displayed);
    void HandleBannerLoaded();
    void HandleBannerImpression();
    void HandleBannerLoadFailed(const sdk::admob::AdError& error);
    void HandleBannerClicked();

    void ConsentLoadForm();
    void ConsentShowForm();
    void ConsentFinish(std::optional<std::pair<int, std::string>> error);

    static std::string NewRequestId();
    sdk::admob::AdListener& BannerListener();
    sdk::admob::PaidEventListener& BannerPaidListener();

    // A show in progress per format: a repeated close from the SDK settles nothing twice.
    bool consentPaused_ = false;
    bool interShowing_ = false, rewardShowing_ = false, appOpenShowing_ = false;
    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    std::unique_ptr<Listeners> listeners_;
    std::unique_ptr<sdk::admob::InterstitialAd> interstitial;
    std::unique_ptr<sdk::admob::RewardedAd> rewardedVideo;
    std::unique_ptr<sdk::admob::AppOpenAd> appOpenAd;
    std::unique_ptr<sdk::admob::AdView> banner;
    std::unique_ptr<sdk::admob::ConsentForm> _consentForm;
    engine::EventHandle manualLoadHandle_ = 0;
};

}  // namespace VornToolKit
