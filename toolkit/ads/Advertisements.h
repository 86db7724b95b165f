/*
 * Declares the object that stands between game code, which asks for adverts, and the network
 * adapters, which deliver them and report back. Settings end up in public working fields, while
 * the networks live in one vector that the per-format waterfalls refer to by index. Requests go in
 * through the Show methods, and the private Accept and HandOver helpers carry an accepted one to
 * its adapter. Adapter reports return through the Handle methods and leave through the public
 * events. Waiting is done in routines, so a request may be settled long after its call has
 * returned.
 */
#pragma once
// The toolkit's ad layer: loads the ad settings, runs the consent step, starts one adapter per
// enabled network, keeps a ranked waterfall per format, decides every full-screen request
// (selection, frequency rules, verdict), shows the loading popup before an advert, tags every
// ad event with the placement of its request and republishes it, distributes revenue and holds
// the stored ads-disabled switch. One per run, on the persistent object "MobieAdsScripts".
// Main thread only: adapters marshal SDK callbacks onto it.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "toolkit/ads/AdOrder.h"
#include "toolkit/ads/AdRecords.h"
#include "toolkit/ads/AdSettings.h"
#include "toolkit/ads/AdTypes.h"
#include "toolkit/ads/Advertiser.h"
#include "toolkit/ads/ICustomAds.h"

namespace VornToolKit {

using AdEvent = engine::Event<const AdEventData&>;

class Advertisements : public engine::Behaviour {
  public:
    using Done = std::function<void()>;
    using Rewarded = std::function<void(bool rewarded)>;
    using ClosedBy = std::function<void(std::string network)>;

    // Created on first use; null once its object has been destroyed in this run.
    static Advertisements* Instance();
    // Static, so it is shared by all code in the process and is not tied to the lifetime of one
    // component.
    static inline engine::Ref<Advertisements> instance;

    // ---- Working settings (constructor values; then the asset, then remote overrides) ----
    float intervalAppOpenFromStart = 5, intervalBetweenAppOpen = 5,
          intervalBetweenAppOpenInterstitial = 5, intervalBetweenAppOpenRewarded = 5;
    // Each direction has its own setting: intervalBetweenInterstitialAppOpen and
    // intervalBetweenAppOpenInterstitial are separate values, so changing one leaves the other as
    // it was. Rewarded adverts have no group of their own and appear only as the other party.
    float intervalInterstitialFromStart = 5, intervalBetweenInterstitial = 5,
          intervalBetweenInterstitialRewarded = 5, intervalBetweenInterstitialAppOpen = 5;
    bool removeNativeAdsWhenRemoveAds = false;
    int maxRetryLoadAd = 10;
    float waitAdditionRetryLoadAd = 0;
    bool enableTestAllDevices = false, enableAppLovinMediationsDebug = false;
    // The settings record defaults enableLoadingShow to true and timeLoadingShow to 1.0; the off
    // and zero values here stand until settings are applied.
    bool enableLoadingShow = false, enableCustomLoadingShow = false;
    float timeLoadingShow = 0;
    bool disableAutoShowAppOpenWhenAppPause = false;
    // None and Top differ from the record's defaults, Adaptive and Bottom, so code that reads
    // these fields before the settings are applied sees another banner setup.
    BannerType adsBannerType = BannerType::None;
    BannerPosition adsBannerPosition = BannerPosition::Top;
    bool useAdmobCollapsibleBanner = false;
    float intervalCollapsibleBannerFromStart = 0, intervalBetweenCollapsibleBanner = 5;
    bool hideBannerWhenShowAppOpen = false, hideBannerWhenShowInterstitial = false,
         hideBannerWhenShowRewarded = false;
    // ToRemoteDefaults does not copy the load mode or the per-format manual flags, so the remote
    // configuration receives no defaults for them from the record.
    LoadAdsType loadAdsType = LoadAdsType::Automatic;
    bool appOpenLoadManual = false, rewardLoadManual = false, interLoadManual = false,
         mrecLoadManual = false, nativeLoadManual = false;
    MrecPosition adsMrecPosition = MrecPosition::BottomCenter;
    bool debug = false;
    bool debugMode = false;

    // ---- Run-time state ----
    bool allowShowAds = true;
    bool allowShowBanner = true;
    bool allowShowAppOpenWhenAppPause = true;
    bool AllowShowAppOpenWhenAppPause() const { return allowShowAppOpenWhenAppPause; }
    void SetAllowShowAppOpenWhenAppPause(bool allow) { allowShowAppOpenWhenAppPause = allow; }
    // All three start at 0, so the value alone cannot tell "not shown yet" from a show at time 0.
    float timeShowAppOpen = 0, timeShowInterstitial = 0, timeShowRewarded = 0;
    std::string positionShowInterstitial, positionShowRewarded, positionShowAppOpen,
        positionShowNativeAd;
    // The position getters return references to the live fields, which a later request can change;
    // copy the string if it must be kept.
    const std::string& PositionShowInterstitial() const { return positionShowInterstitial; }
    const std::string& PositionShowRewarded() const { return positionShowRewarded; }
    const std::string& PositionShowAppOpen() const { return positionShowAppOpen; }
    const std::string& PositionShowNativeAd() const { return positionShowNativeAd; }
    float tickWaitOpenAdWhenLoading = 0, tickWaitInterWhenLoading = 0;
    bool isShowedAppOpenWhenLoading = false, isShowedInterWhenLoading = false;
    bool isGDPRAvailable = false;
    // Owns the entries by value. Growing the vector may move them, which is why the waterfalls
    // keep indices: with Admob at 0 and AppLovin at 1, an interstitial list of {1, 0} tries
    // AppLovin first.
    std::vector<Advertiser> allAdvertisers;
    // Waterfalls: indices into allAdvertisers, in rank order.
    std::vector<std::size_t> bannerAdvertisers, interstitialAdvertisers, rewardedAdvertisers,
        appOpenAdvertisers, nativeAdvertisers, mrecAdvertisers;
    // Const and shared with the cache behind AdSettings::Load, so overrides belong in the working
    // fields and not in the record.
    std::shared_ptr<const AdSettings> adSettings;
    std::string adOrderJson;
    bool initialized = false;

    // ---- Banner, MREC and native state ----
    engine::Ref<ICustomAds> currentBannerAdvertiser;
    bool isBannerOnScreen = false;
    bool hideBanners = false;
    bool isLockReloadBanner = false;
    float timeShowCollapsibleBanner = 0;
    // Kept apart from the banner's adapter because the two formats have separate waterfalls and
    // may be served by different networks.
    engine::Ref<ICustomAds> currentMrecAdvertiser;
    bool isShowingMrec = false;
    engine::Ref<ICustomAds> currentNativeAdvertiser;

    // ---- Lifecycle and configuration ----
    void Initialize();
    void LoadAdsManual();
    // Takes the waterfall document as text, whereas UpdateSettings takes it already parsed.
    void SetAdOrder(std::string_view json);
    const PlatformSettings* GetPlatformSettings(SupportedAdvertisers advertiser) const;
    std::vector<Advertiser>& GetAllAdvertisers() { return allAdvertisers; }
    // The getters that go through Resolve return a new vector of pointers into allAdvertisers.
    // Reordering that vector does not change the waterfall, and the pointers dangle once
    // allAdvertisers is rebuilt or reallocated, so do not store them.
    std::vector<Advertiser*> GetBannerAdvertisers() { return Resolve(bannerAdvertisers); }
    std::vector<Advertiser*> GetMrecAdvertisers() { return Resolve(mrecAdvertisers); }
    std::vector<Advertiser*> GetInterstitialAdvertisers() { return Resolve(interstitialAdvertisers); }
    std::vector<Advertiser*> GetRewardedAdvertisers() { return Resolve(rewardedAdvertisers); }
    void LogDebugGameProces(std::string_view logName, std::string_view message) const;
    void CheckInternetAvailability(Done success, Done fail);
    // Applies a waterfall document and rebuilds the waterfalls.
    void UpdateSettings(const AdOrder& order);
    void ApplySettings();

    // ---- Ads-disabled switch and consent answers ----
    void RemoveAds(bool remove);
    // Static, so it can be asked without an instance; AllowShowAds() below reads this object's
    // in-memory flag instead.
    static bool CanShowAds();
    bool AllowShowAds() const { return allowShowAds; }
    void SetUserConsent(bool accept);
    void SetCCPAConsent(bool accept);
    // The answer has three values. Test UserConsentWasSet() before reading a result other than
    // Accept as a refusal, since Unset is not Deny.
    static UserConsent GetUserConsent();
    static UserConsent GetCCPAConsent();
    static bool UserConsentWasSet();
    static bool CCPAConsentWasSet();

    // ---- Availability and frequency ----
    bool IsInterstitialAvailable();
    // Returns the network's entry together with its availability; test the bool, because a
    // non-null entry alone does not say that an advert is ready.
    std::pair<Advertiser*, bool> IsInterstitialAvailable(SupportedAdvertisers network);
    bool IsRewardVideoAvailable();
    bool IsAppOpenAvailable();
    // Concerns the frequency rules, not loading: a request needs this as well as an available
    // advert.
    bool CanShowInterstitial() const;
    bool CanShowOpenAd() const;
    void SkipTimeAppOpen();
    // The verdict reported with a request (member name of ADConditionShowReult).
    ADConditionShowReult AdConditionShowReult(SupportedAdTypes format, bool loaded) const;
    // The first ready adapter of a waterfall (rank order), or null.
    ICustomAds* UseOrder(const std::vector<std::size_t>& list, SupportedAdTypes format);

    // ---- Full-screen requests ----
    void ShowInterstitialWithPlacement(std::string_view placement, Done closed, bool showLoading);
    void ShowInterstitial(std::string_view position, Done closed, bool showLoading);
    // The callback's signature picks the overload: a lambda without parameters selects Done, one
    // taking a std::string selects ClosedBy. A bare nullptr fits both and does not compile as
    // ambiguous, so pass a typed empty function such as Done{}.
    void ShowInterstitial(std::string_view position, ClosedBy closed, bool showLoading);
    void ShowInterstitialWithPlacement(SupportedAdvertisers network, std::string_view placement,
                                       Done closed, bool showLoading);
    void ShowInterstitialWithPlacement2(SupportedAdvertisers network, std::string_view placement,
                                        Done InterstitialAvailableClosed,
                                        Done InterstitialUnAvailableClosed, bool showLoading);
    void ShowInterstitialNoIntervalAndWithPlacement(SupportedAdvertisers network,
                                                    std::string_view position,
                                                    Done InterstitialAvailableClosed,
                                                    Done InterstitialUnAvailableClosed,
                                                    bool showLoading);
    void ShowInterstitialWhenLoading(std::string_view position, Done closed, bool showLoading);
    // The caller has already chosen the network here. The reference normally points into
    // allAdvertisers, so it must not outlive a rebuild of that vector.
    void ShowInterstitialWhenLoadingWithPlacement(Advertiser& advertiser, std::string_view placement,
                                                  Done closed, bool showLoading);
    // The callback comes first here but last in ShowRewardedVideo; the bool it receives says
    // whether the reward was earned.
    void ShowRewardedVideoWithPlacement(Rewarded complete, std::string_view placement);
    void ShowRewardedVideo(std::string_view position, Rewarded complete);
    void ShowRewardedVideo(SupportedAdvertisers network, std::string_view position, Rewarded complete);
    void ShowAppOpenAd(std::string_view position);
    void ShowAppOpenAdWithNoConditions(std::string_view position, Done closed);
    void ShowAppOpenAdWithConditions(std::string_view position, Done closed);
    // Shares its name with the boot-time wait below. A text as first argument asks for a show at
    // that position, while two callbacks start the wait.
    void ShowAppOpenWhenLoading(std::string_view position, Done closed);
    // Boot-time wait: exactly one of the two runs.
    void ShowAppOpenWhenLoading(Done completed, Done fail);
    bool IsShowAppOpenWhenLoadingDone() const { return isShowedAppOpenWhenLoading; }
    // The single callback carries no result, so the caller cannot learn from it whether an advert
    // was shown; the variant below separates completion from failure.
    void ShowInterstitialWhenLoading(Done completed);
    void ShowInterstitialWhenLoadingWithPlacementAndSupportedAdvertisers(SupportedAdvertisers network,
                                                                         Done completed, Done fail);

    // ---- Banner and MREC ----
    void ShowBanner();
    void ShowBanner(BannerType type, BannerPosition position);
    // The network is a preference, passed on as the optional argument of LoadBanner, not a banner
    // type; scoped enums keep the overloads apart.
    void ShowBanner(SupportedAdvertisers preferred);
    void ForceShowBanner();
    void ShowBannerCollap();
    bool CanShowCollapsibleBanner() const;
    void SetTimeShowCollapsibleBanner();
    void ForceReloadBanner();
    void HideBanner();
    void DestroyBanner();
    float GetBannerHeight();
    bool IsBannerAvailable();
    bool IsBannerOnScreen() const { return isBannerOnScreen; }
    void ShowMRec(MrecPosition position);
    void ShowMRec(const std::function<void(bool available)>& callback);
    std::pair<ICustomAds*, bool> IsMrecAvailable();
    bool IsMrecReady();
    bool IsMrecShowing() const { return isShowingMrec; }
    void HideMrec();
    void DestroyMrec();
    void HideMrecForAppOpen();

    // ---- Native ----
    std::optional<NativeAdData> GetNativeData(std::string_view position);
    // An empty optional means there is no native data, so check it before reading any field.
    std::optional<NativeAdData> GetCurrentNativeData();
    bool IsNativeAdReady();
    void LoadNativeAd();
    void NativeAdRegisterViewObject(NativeAdComponentType type, engine::GameObject& view);
    void NativeAdRegisterViewObject(engine::GameObject& view);

    // ---- Privacy popup ----
    void LoadPopupTermAndPrivacy(Done closed);

    // ---- Handlers for adapters and views ----
    void HandleInterstitialCallLoad(AdEventData data);
    // Handlers take the event data by value. Each therefore has its own copy, into which Emit can
    // write the placement without altering the adapter's record.
    void HandleInterstitialRequest(AdEventData data);
    void HandleInterstitialLoaded(AdEventData data);
    void HandleInterstitialLoadFailed(AdEventData data);
    void HandleInterstitialCallShow(AdEventData data);
    void HandleInterstitialOpen(AdEventData data);
    void HandleInterstitialShowFailed(AdEventData data);
    void HandleInterstitialClicked(AdEventData data);
    void HandleInterstitialClosed(AdEventData data);
    void HandleInterstitialPaid(AdEventData data);
    void HandleRewardedCallLoad(AdEventData data);
    void HandleRewardedRequest(AdEventData data);
    void HandleRewardedLoaded(AdEventData data);
    void HandleRewardedLoadFailed(AdEventData data);
    void HandleRewardedCallShow(AdEventData data);
    void HandleRewardedOpen(AdEventData data);
    void HandleRewardShowFailed(AdEventData data);
    void HandleRewardedClicked(AdEventData data);
    void HandleRewardedClosed(AdEventData data);
    void HandleRewardedPaid(AdEventData data);
    // The earned reward is reported separately from HandleRewardedClosed, so a close by itself
    // does not prove that a reward is due.
    void HandleRewardedRecieve(AdEventData data);
    void HandleAppOpenCallLoad(AdEventData data);
    void HandleAppOpenRequest(AdEventData data);
    void HandleAppOpenLoaded(AdEventData data);
    void HandleAppOpenLoadFailed(AdEventData data);
    void HandleAppOpenCallShow(AdEventData data);
    void HandleAppOpenOpen(AdEventData data);
    void HandleAppOpenShowFailed(AdEventData data);
    void HandleAppOpenClicked(AdEventData data);
    void HandleAppOpenPaid(AdEventData data);
    void HandleAppOpenClosed(AdEventData data);
    void HandleBannerCallLoad(AdEventData data);
    void HandleBannerRequest(AdEventData data);
    void HandleBannerLoaded(AdEventData data);
    void HandleBannerLoadFailed(AdEventData data);
    void HandleBannerClicked(AdEventData data);
    void HandleBannerOpen(AdEventData data);
    void HandleBannerPaid(AdEventData data);
    void HandleMrecCreate(AdEventData data);
    void HandleMrecLoad(AdEventData data);
    void HandleMrecLoaded(AdEventData data);
    void HandleMrecLoadFailed(AdEventData data);
    void HandleMrecClicked(AdEventData data);
    void HandleMrecPaid(AdEventData data);
    void HandleMrecOpened(AdEventData data);
    void HandleMrecClosed(AdEventData data);
    void HandleNativeCallLoad(AdEventData data);
    void HandleNativeRequest(AdEventData data);
    void HandleNativeLoaded(AdEventData data);
    void HandleNativeOpen(AdEventData data);
    void HandleNativeAdLoadFailed(AdEventData data);
    void HandleNativeAdCallShow(AdEventData data);
    void HandleNativeClicked(AdEventData data);
    void HandNativeShowing();
    // Receives network and format as enum values, whereas subscribers of OnPaid get two texts
    // along with the payment data.
    void HandlePaidEvent(SupportedAdvertisers network, SupportedAdTypes format, const AdPaidData& paid);
    static std::string ConvertErrorMessage(std::string_view message);

    // ---- Events ----
    AdEvent OnBannerCallLoad, OnBannerRequest, OnBannerLoaded, OnBannerLoadFailed, OnBannerClicked,
        OnBannerOpen, OnBannerCallShow, OnBannerFailed, OnBannerPaid, OnBannerShow, OnBannerHide;
    // Subscribers receive a const reference to the handler's local copy, which is gone once the
    // handler returns; copy the data to use it later.
    AdEvent OnInterCallLoad, OnInterRequest, OnInterLoaded, OnInterLoadFailed, OnInterCallShow,
        OnInterOpen, OnInterShowFailed, OnInterClicked, OnInterClosed, OnInterPaid;
    AdEvent OnRewardedCallLoad, OnRewardedRequest, OnRewardedLoaded, OnRewardedLoadFailed,
        OnRewardedCallShow, OnRewardedOpen, OnRewardedShowFailed, OnRewardedClicked,
        OnRewardedClosed, OnRewardedPaid, OnRewardedRecieve;
    AdEvent OnAppOpenCallLoad, OnAppOpenRequest, OnAppOpenLoaded, OnAppOpenLoadFailed,
        OnAppOpenCallShow, OnAppOpenOpen, OnAppOpenShowFailed, OnAppOpenClicked, OnAppOpenClosed,
        OnAppOpenPaid;
    AdEvent OnNativeCallLoad, OnNativenRequest, OnNativeLoaded, OnNativeLoadFailed, OnNativeCallShow,
        OnNativeOpen, OnNativeClicked, OnNativeShowFailed;
    engine::Event<> OnNativeShowing;
    AdEvent OnMrecCreate, OnMrecLoad, OnMrecLoaded, OnMrecLoadFailed, OnMrecClicked, OnMrecPaid,
        OnMrecOpened, OnMrecClosed;
    engine::Event<const std::string&, const std::string&, const AdPaidData&> OnPaid;
    // These carry only the format; subscribers that need network or placement must use the
    // per-format events.
    engine::Event<SupportedAdTypes> OnAdShow, OnAdHide;
    engine::Event<> OnRemoveAdsSuccess;
    engine::Event<> ActionLoadAdManual;

    void Awake() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

  private:
    // Reports through a callback because the consent step may finish later. Work that needs the
    // settings belongs in the completion, not after the call.
    void InitAdSettings(Done completion);
    void ImportAdSettings();
    void ContinueInitialization();
    void LoadRemoteConfigAdOrder();
    // Turns waterfall indices into pointers in the same order. Each index must be below
    // allAdvertisers.size(), so rebuild the waterfalls whenever that vector changes.
    std::vector<Advertiser*> Resolve(const std::vector<std::size_t>& list);
    // There are six lists for the six real formats; SupportedAdTypes::None has no list to point
    // at.
    std::vector<std::size_t>* Waterfall(SupportedAdTypes format);
    bool Ready(ICustomAds& adapter, const Advertiser& advertiser, SupportedAdTypes format);
    Advertiser* FirstOf(const std::vector<std::size_t>& list, SupportedAdvertisers network);
    // Four floats in a row, so a swapped pair compiles unnoticed. For an interstitial the order is
    // intervalInterstitialFromStart, intervalBetweenInterstitialAppOpen,
    // intervalBetweenInterstitial, intervalBetweenInterstitialRewarded, which is not the order in
    // which the fields are declared.
    bool IntervalsAllow(float fromStart, float withAppOpen, float withInter, float withReward) const;
    // Takes the same arguments as IntervalsAllow but names the rule that failed, for example
    // Not_Enough_Interval_Time_With_Inter. Change both together, or the reported verdict will
    // contradict the decision.
    ADConditionShowReult IntervalVerdict(float fromStart, float withAppOpen, float withInter,
                                         float withReward) const;
    bool AnyFullScreenRequested() const;
    void RaiseCallShow(SupportedAdTypes format, ICustomAds& adapter);
    // Takes the callback by value because the routine can resume after its caller has returned;
    // anything the callback captures must last that long too.
    engine::Routine DelayedShow(SupportedAdTypes format, bool showLoading, Done show);
    // The loading popup, then the adapter's show operation; `refused` settles a request whose
    // advert stopped being showable during the wait.
    void HandOver(SupportedAdTypes format, bool showLoading, ICustomAds& adapter,
                  std::function<void(ICustomAds&)> show, Done refused);
    // The placement is only a view, valid during the call. Whatever the popup wait or later events
    // need must be held in a string such as positionShowInterstitial.
    void AcceptInterstitial(ICustomAds& adapter, std::string_view placement, bool showLoading,
                            std::function<void(ICustomAds&)> show, Done refused);
    // Unlike AcceptInterstitial it takes no refusal callback and no popup flag, so a caller cannot
    // pass either through here.
    void AcceptRewarded(ICustomAds& adapter, std::string_view placement,
                        std::function<void(ICustomAds&)> show);
    void AcceptAppOpenNow(ICustomAds& adapter, std::string_view position, Done closed);
    void AfterShowHanded(SupportedAdTypes format);
    engine::Routine ShowToastLater();
    engine::Routine WaitAppOpenWhenLoading(Done completed, Done fail);
    engine::Routine WaitInterWhenLoading(Done completed);
    engine::Routine WaitInterWhenLoadingFrom(SupportedAdvertisers network, Done completed, Done fail);
    // An empty optional means no preference; the enum's zero cannot serve for that, because 0 is
    // Admob.
    void LoadBanner(std::optional<SupportedAdvertisers> preferred);
    void BannerDisplayedResult(bool displayed);
    void BannerReshow();
    engine::Routine ForceShowBannerLater();
    void HideLoading();
    // Takes the data by non-const reference so that it can set the placement before raising the
    // event; pass the handler's own copy.
    void Emit(const AdEvent& event, AdEventData& data, const std::string& placement) const;
    void Debug(std::string_view line) const;
    // Only declared here, so the definition must be visible in the source file that calls it.
    template <class F>
    void CountOnLevel(F add) const;

    // An empty instance cannot tell "not created yet" from "created and since destroyed". This
    // mark outlives the component, so Instance() can return null in the second case rather than
    // create another.
    static inline std::uint64_t createdInRun_ = 0;
};

}  // namespace VornToolKit
