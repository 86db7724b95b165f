// Start-up, full-screen loading and showing, SDK callbacks and revenue of the AdMob adapter.
#include "toolkit/ads/CustomAdmob.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Format.h"
#include "sdk/admob/AdView.h"
#include "sdk/admob/AppOpenAd.h"
#include "sdk/admob/Consent.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/admob/RewardedAd.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/DeviceUtility.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/ReloadPolicy.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {

namespace ads = sdk::admob;
using F = SupportedAdTypes;

namespace {

// May be null, so callers test the result before reporting to it. A missing core costs the report,
// while the adapter's own state still moves on.
Advertisements* Core() { return Advertisements::instance.get(); }
// Seconds, as a double. Expiry and the open and close times are all taken from this one clock, so
// they can be subtracted from each other.
double Now() { return engine::Time::realtimeSinceStartup(); }

// Holds a move-only value in a copyable callable.
template <class T>
std::shared_ptr<T> Hold(T value) {
    // Tasks posted to the queue are copied as callables, which a captured unique_ptr would forbid.
    // Sharing the holder lets the task be copied while the advert inside still has one owner.
    return std::make_shared<T>(std::move(value));
}

}  // namespace

// The SDK's listeners. They run on whatever thread the SDK picks: they only set the adapter's
// atomic flags or post to its main-thread queue, never touch other state.
class CustomAdmob::Listeners {
  public:
    // One class serves three formats, and the format given at construction picks the flag or
    // handler. Interstitial and rewarded open and close signals become flags that Update reads;
    // the app-open ones are posted and run when Update drains the queue.
    struct FullScreen final : ads::FullScreenContentListener, ads::PaidEventListener {
        CustomAdmob& self;
        std::shared_ptr<MainThreadQueue> queue;
        F format;
        FullScreen(CustomAdmob& s, F f) : self(s), queue(s.queue_), format(f) {}

        void OnAdShowedFullScreenContent() override {
            // A flag holds one signal, not a count: two reports before the next Update are handled
            // as one.
            if (format == F::Interstitial) self.isInterShowCallback = true;
            else if (format == F::Rewarded) self.isRewardShowCallback = true;
            else queue->Post([s = &self] { s->HandleAppOpenOpened(); });
        }
        void OnAdDismissedFullScreenContent() override {
            if (format == F::Interstitial) self.isInterCloseCallback = true;
            else if (format == F::Rewarded) self.isRewardCloseCallback = true;
            else queue->Post([s = &self] { s->HandleAppOpenClosed(); });
        }
        void OnAdFailedToShowFullScreenContent(const ads::AdError& error) override {
            // The message is copied into the task because the error reference belongs to the SDK's
            // call and the task runs later, from Update.
            queue->Post([s = &self, f = format, message = error.message] {
                if (f == F::Interstitial) s->HandleInterstitialShowFailed(message);
                else if (f == F::Rewarded) s->HandleRewardedShowFailed(message);
                else s->HandleAppOpenShowFailed(message);
            });
        }
        void OnAdClicked() override {
            queue->Post([s = &self, f = format] { s->HandleClicked(f); });
        }
        void OnPaidEvent(const ads::AdValue& value) override {
            // The paid value is captured by copy for the same reason: the task outlives this call.
            queue->Post([s = &self, f = format, value] { s->Paid(f, value); });
        }
    };
    // Passed to the rewarded advert's Show rather than attached at load time like the other
    // listeners. It only raises the earn flag; HandleRewardEarned does the granting on a later
    // Update.
    struct Reward final : ads::UserEarnedRewardListener {
        CustomAdmob& self;
        std::shared_ptr<MainThreadQueue> queue;
        explicit Reward(CustomAdmob& s) : self(s), queue(s.queue_) {}
        void OnUserEarnedReward(const ads::AdReward&) override {
            queue->Post([s = &self] { s->Debug(s->ToString() + "Admob Handle RewardedVideoWatched"); });
            self.isRewardEarnCallback = true;
        }
    };
    // Loaded and impression signals become flags, while failures, clicks and payments carry data
    // or need their own call and go through the queue.
    struct Banner final : ads::AdListener, ads::PaidEventListener {
        CustomAdmob& self;
        std::shared_ptr<MainThreadQueue> queue;
        explicit Banner(CustomAdmob& s) : self(s), queue(s.queue_) {}
        void OnAdLoaded() override { self.isBannerLoadedCallback = true; }
        void OnAdImpression() override { self.isBannerShowCallback = true; }
        void OnAdFailedToLoad(const ads::LoadAdError& error) override {
            queue->Post([s = &self, error] { s->HandleBannerLoadFailed(error); });
        }
        void OnAdClicked() override {
            queue->Post([s = &self] { s->HandleBannerClicked(); });
        }
        void OnPaidEvent(const ads::AdValue& value) override {
            queue->Post([s = &self, value] { s->Paid(F::Banner, value); });
        }
    };

    // Each listener copies the adapter's queue_ pointer here, so queue_ must be initialised before
    // listeners_ is. Sharing ownership also keeps the queue object alive for a late callback after
    // the adapter has let go of it.
    explicit Listeners(CustomAdmob& s)
        : inter(s, F::Interstitial), rewarded(s, F::Rewarded), appOpen(s, F::AppOpen), reward(s), banner(s) {}
    FullScreen inter, rewarded, appOpen;
    Reward reward;
    Banner banner;
};

VORN_REFLECT(CustomAdmob) {}

// Both accessors return the same Banner object through different interfaces. It belongs to
// listeners_ and lives only as long as the adapter, so a banner view must not outlast it.
ads::AdListener& CustomAdmob::BannerListener() { return listeners_->banner; }
ads::PaidEventListener& CustomAdmob::BannerPaidListener() { return listeners_->banner; }

CustomAdmob::CustomAdmob() : listeners_(std::make_unique<Listeners>(*this)) {}

CustomAdmob::~CustomAdmob() {
    // Closed before anything is torn down, because queued tasks hold a raw pointer to this
    // adapter.
    queue_->Close();
    // Destroying the adverts waits for a callback still running on the SDK's thread.
    if (interstitial) interstitial->Destroy();
    // The adverts hold raw pointers into listeners_. That member is still alive while this body
    // runs, so destroying them here keeps the listeners valid until the last advert is gone.
    if (rewardedVideo) rewardedVideo->Destroy();
    if (appOpenAd) appOpenAd->Destroy();
    if (banner) banner->Destroy();
}

void CustomAdmob::OnDestroy() {
    queue_->Close();
    // The subscribed lambda captures this, so it has to leave the core's event before the
    // component goes. A zero handle means initialisation never got far enough to subscribe.
    if (auto* core = Core(); core && manualLoadHandle_) core->ActionLoadAdManual.Remove(manualLoadHandle_);
}

void CustomAdmob::Debug(std::string_view line) const {
    if (debug) VornDebugLog::LogDebug(line);
}

std::int64_t CustomAdmob::SinceMs(double since) const {
    // A negative time stands for "has not happened yet" and reports 0. Otherwise seconds become
    // whole milliseconds: since 12.5 and now 14.0 gives 1500.
    if (since < 0) return 0;
    return static_cast<std::int64_t>((Now() - since) * 1000.0);
}

// Builds the part of an event that is the same for every action: platform and unit id. Callers
// then set AdAction and whatever else applies; a format outside the four cases keeps the default
// unit name.
AdEventData CustomAdmob::Record(F format) const {
    AdEventData d;
    d.AdPlatForm = "Admob";
    switch (format) {
        case F::Interstitial: d.AdUnitName = interstitialId; break;
        case F::Rewarded: d.AdUnitName = rewardedVideoId; break;
        case F::AppOpen: d.AdUnitName = appOpenId; break;
        case F::Banner: d.AdUnitName = bannerId; break;
        default: break;
    }
    return d;
}

// ---- Start-up ----

void CustomAdmob::InitializeAds(UserConsent gdpr, UserConsent ccpa,
                                const std::vector<PlatformSettings>& platforms) {
    Advertisements* core = Core();
    // These settings are read again on each call, even when the adapter is already initialised;
    // everything after the initialized check runs once.
    if (core) {
        debug = core->debug;
        maxRetryCount = core->maxRetryLoadAd;
        waitAdditionRetryLoadAd = core->waitAdditionRetryLoadAd;
    }
    if (initialized) return;
    Debug("Admob Start Initialization");
    const PlatformSettings* android = nullptr;
    for (const auto& p : platforms)
        if (p.platform == SupportedPlatforms::Android) {
            // The first Android entry wins; later duplicates are ignored. With no such entry the
            // ids keep the values they already had.
            android = &p;
            break;
        }
    if (android) {
        bannerId = android->idBanner.id;
        interstitialId = android->idInterstitial.id;
        rewardedVideoId = android->idRewarded.id;
        appOpenId = android->idAppOpen.id;
        nativeId = android->idNative.id;
        directedForChildren = android->directedForChildren;
    }
    if (VornFirebase::instance)
        if (VornRemoteConfig* rc = VornFirebase::RemoteConfig(); rc && rc->AdmobKey) {
            // Remote ids replace the local ones field by field, and an empty remote id leaves the
            // local one standing. With a remote interstitial id and an empty banner id, only the
            // interstitial changes. This has to come after the platform settings are copied, or
            // they would overwrite it.
            const AdKey& key = *rc->AdmobKey;
            if (!key.interstitial_id.empty()) interstitialId = key.interstitial_id;
            if (!key.banner_id.empty()) bannerId = key.banner_id;
            if (!key.rewarded_id.empty()) rewardedVideoId = key.rewarded_id;
            if (!key.app_open_id.empty()) appOpenId = key.app_open_id;
            if (!key.native_id.empty()) nativeId = key.native_id;
        }
    ads::RequestConfiguration configuration;
    // The same setting feeds two places: the SDK-wide configuration here and the
    // designedForFamilies string that CreateRequest adds to its requests.
    if (directedForChildren) {
        designedForFamilies = "true";
        configuration.max_ad_content_rating = ads::MaxAdContentRating::G;
        configuration.tag_for_child_directed_treatment = ads::TagForChildDirectedTreatment::True;
        configuration.tag_for_under_age_of_consent = ads::TagForUnderAgeOfConsent::True;
    } else {
        designedForFamilies = "false";
    }
    configuration.test_device_ids = {core && core->enableTestAllDevices ? DeviceUtility::GetTestDeviceId()
                                                                        : std::string()};
    // Applied before Initialize, so the content rating and child tags are in place before the
    // first advert is requested.
    ads::MobileAds::SetRequestConfiguration(configuration);
    ads::MobileAds::SetRaiseAdEventsOnMainThread(true);
    Debug("Admob Banner ID: " + bannerId);
    Debug("Admob Interstitial ID: " + interstitialId);
    Debug("Admob Rewarded Video ID: " + rewardedVideoId);
    Debug("Admob App Open ID: " + appOpenId);
    Debug("Admob Native Ad ID: " + nativeId);
    Debug(std::string("Admob Directed for children: ") + (directedForChildren ? "True" : "False"));
    // These become the "npa" and "rdp" extras in CreateRequest. Deny gives "1", and any other
    // answer gives "0".
    consent = gdpr == UserConsent::Deny ? "1" : "0";
    ccpaConsent = ccpa == UserConsent::Deny ? "1" : "0";
    // A local copy of the shared pointer goes into the callback, so posting does not have to read
    // a member of an adapter that may be gone.
    auto queue = queue_;
    ads::MobileAds::Initialize([this, queue](const ads::AdapterInitializationStatus& status) {
        // The status map is flattened to text here, inside the SDK's callback, so that the
        // main-thread task carries a plain string and no reference to SDK data.
        std::string lines;
        for (const auto& [name, s] : status.adapter_status_map)
            lines += name + " " + ads::AdapterStateName(s.state) + " " + s.description + "\n";
        queue->Post([this, lines] { OnInitializationComplete(lines); });
    });
    // Means that start-up was requested, not that it finished. It blocks a second Initialize while
    // the first is still running; the first loads wait for OnInitializationComplete.
    initialized = true;
}

// Runs on the main thread once the SDK is ready. The order matters: subscribe to manual loading,
// give the native controllers their consent strings, and only then start loading.
void CustomAdmob::OnInitializationComplete(const std::string& statuses) {
    Debug(ToString() + " Init Complete: ");
    std::size_t start = 0;
    while (start < statuses.size()) {
        // Each status was written with a trailing newline, so find succeeds for every line and the
        // loop stops exactly at the end of the text.
        const std::size_t end = statuses.find('\n', start);
        Debug(statuses.substr(start, end - start));
        start = end + 1;
    }
    Advertisements* core = Core();
    // The handle doubles as a "subscribed" mark, so a repeated completion does not add a second
    // handler.
    if (core && !manualLoadHandle_)
        manualLoadHandle_ = core->ActionLoadAdManual.Add([this] { LoadAdsManualOnce(); });
    // Each controller may be absent. The casts give the list one common element type, as the three
    // instances have different classes.
    for (NativeAdController* controller :
         {static_cast<NativeAdController*>(NativeCollapAdController::instance.get()),
          static_cast<NativeAdController*>(NativeInterAdController::instance.get()),
          static_cast<NativeAdController*>(NativeMenuAdController::instance.get())})
        if (controller) controller->SetConsent(consent, ccpaConsent, designedForFamilies);
    // Must follow the loop above, since the request should carry the consent strings just set.
    if (auto* inter = NativeInterAdController::instance.get()) inter->LoadNativeAd();
    LoadInitial(false);
}

// Called with false after start-up and with true when the game asks for manual loading. The two
// calls split the formats between them, so a format is picked by one of them and not both.
void CustomAdmob::LoadInitial(bool manualOnly) {
    Advertisements* core = Core();
    if (!core) return;
    const bool manual = core->loadAdsType == LoadAdsType::Manual;
    auto wanted = [&](bool formatManual) {
        // In Manual mode with only the interstitial marked manual, the start-up call loads app
        // open and rewarded, and the manual call loads the interstitial. Outside Manual mode the
        // start-up call takes all three and the manual call takes none.
        return manualOnly ? manual && formatManual : !manual || !formatManual;
    };
    if (!appOpenId.empty() && wanted(core->appOpenLoadManual)) LoadAppOpen();
    if (!interstitialId.empty() && wanted(core->interLoadManual)) LoadInterstitial();
    if (!rewardedVideoId.empty() && wanted(core->rewardLoadManual)) LoadRewardedVideo();
}

void CustomAdmob::LoadAdsManualOnce() {
    // The core's event can fire many times, but only the first one loads. Later reloads come from
    // the close, retry and focus paths.
    if (isCallActionLoadAds) return;
    isCallActionLoadAds = true;
    LoadInitial(true);
}

// ---- Requests and loading ----

ads::AdRequest CustomAdmob::CreateRequest(F format) {
    ads::AdRequest request;
    // Extras are strings copied at this moment, so a later consent change affects later requests
    // only.
    request.add_extra("npa", consent);
    request.add_extra("is_designed_for_families", designedForFamilies);
    request.add_extra("rdp", ccpaConsent);
    // Only a banner request that was asked to be collapsible gets the extra, and only if the core
    // currently allows it. An exception here costs the collapsible extra and leaves a usable plain
    // request.
    if (format == F::Banner && isCallLoadCollapsibleBanner) {
        try {
            Advertisements* core = Core();
            if (core && core->CanShowCollapsibleBanner()) {
                request.add_extra("collapsible",
                                  core->adsBannerPosition == BannerPosition::Bottom ? "bottom" : "top");
                // The id is made once and reused while it stays non-empty, so successive
                // collapsible requests carry the same one.
                if (UUID.empty()) UUID = NewRequestId();
                request.add_extra("collapsible_request_id", UUID);
            }
        } catch (const std::exception& e) {
            engine::log::Warning(std::string("Admob collapsible request: ") + e.what());
        }
    }
    // One-shot: the wish is dropped even when the core refused it, so the next banner request is
    // plain unless the flag is set again.
    isCallLoadCollapsibleBanner = false;
    return request;
}

void CustomAdmob::LoadInterstitial() {
    if (interstitialId.empty() || !Advertisements::CanShowAds()) return;
    if (!VornCommon::IsInternetAvailability()) {
        // Offline, the request is parked rather than counted as a failed attempt. Update picks the
        // flag up once the network is back.
        isLockReloadInter = true;
        return;
    }
    Advertisements* core = Core();
    AdEventData d = Record(F::Interstitial);
    d.AdAction = "call_load";
    if (core) core->HandleInterstitialCallLoad(d);
    Debug("Admob Start Loading Interstitial ID " + interstitialId);
    // The old advert goes before the request is made, so IsInterstitialAvailable returns false
    // from here until InterstitialLoaded stores the new one.
    if (interstitial) interstitial->Destroy();
    interstitial.reset();
    d.AdAction = "request";
    if (core) core->HandleInterstitialRequest(d);
    auto queue = queue_;
    ads::InterstitialAd::Load(interstitialId, CreateRequest(F::Interstitial),
                              [this, queue](std::unique_ptr<ads::InterstitialAd> ad,
                                            std::optional<ads::LoadAdError> error) {
                                  // Ownership moves into the holder on the SDK's thread and out
                                  // again in the posted task, so the adapter's own pointer is only
                                  // touched on the main thread.
                                  auto held = Hold(std::move(ad));
                                  queue->Post([this, held, error] {
                                      // A load counts as good only with an advert and no error. A
                                      // null advert without an error still goes down the failure
                                      // path, with a default error, so that a retry is scheduled.
                                      if (*held && !error) InterstitialLoaded(std::move(*held));
                                      else LoadFailed(F::Interstitial, error.value_or(ads::AdError{}));
                                  });
                              });
}

void CustomAdmob::LoadRewardedVideo() {
    // Unlike the interstitial and app-open loads, this one does not ask CanShowAds, so rewarded
    // adverts keep loading when that returns false.
    if (rewardedVideoId.empty()) return;
    if (!VornCommon::IsInternetAvailability()) {
        isLockReloadReward = true;
        return;
    }
    Advertisements* core = Core();
    AdEventData d = Record(F::Rewarded);
    d.AdAction = "call_load";
    d.AdDuration = 0;
    d.AdDistance = 0;
    if (core) core->HandleRewardedCallLoad(d);
    Debug("Admob Start Loading Rewarded Video");
    // As with the interstitial, availability drops to false here and returns only when
    // RewardedLoaded runs.
    if (rewardedVideo) rewardedVideo->Destroy();
    rewardedVideo.reset();
    d.AdAction = "request";
    if (core) core->HandleRewardedRequest(d);
    auto queue = queue_;
    ads::RewardedAd::Load(rewardedVideoId, CreateRequest(F::Rewarded),
                          [this, queue](std::unique_ptr<ads::RewardedAd> ad,
                                        std::optional<ads::LoadAdError> error) {
                              auto held = Hold(std::move(ad));
                              queue->Post([this, held, error] {
                                  if (*held && !error) RewardedLoaded(std::move(*held));
                                  else LoadFailed(F::Rewarded, error.value_or(ads::AdError{}));
                              });
                          });
}

void CustomAdmob::LoadAppOpen() {
    if (appOpenId.empty() || !Advertisements::CanShowAds()) return;
    if (!VornCommon::IsInternetAvailability()) {
        // Parked for Update in the same way as the other two formats, each with its own flag.
        isLockReloadAppOpen = true;
        return;
    }
    Advertisements* core = Core();
    AdEventData d = Record(F::AppOpen);
    d.AdAction = "call_load";
    if (core) core->HandleAppOpenCallLoad(d);
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd.reset();
    d.AdAction = "request";
    if (core) core->HandleAppOpenRequest(d);
    auto queue = queue_;
    ads::AppOpenAd::Load(appOpenId, ads::AdRequest{},
                         [this, queue](std::unique_ptr<ads::AppOpenAd> ad,
                                       std::optional<ads::LoadAdError> error) {
                             auto held = Hold(std::move(ad));
                             queue->Post([this, held, error] {
                                 if (*held && !error) AppOpenLoaded(std::move(*held));
                                 else LoadFailed(F::AppOpen, error.value_or(ads::AdError{}));
                             });
                         });
}

void CustomAdmob::InterstitialLoaded(std::unique_ptr<ads::InterstitialAd> ad) {
    // Two loads can overlap, for example a retry and a focus reload. The later arrival replaces
    // the earlier advert, which is destroyed first.
    if (interstitial) interstitial->Destroy();
    interstitial = std::move(ad);
    // Attached before the advert can be shown, as the open, close and paid signals of a show
    // arrive only through these listeners.
    interstitial->SetFullScreenContentListener(&listeners_->inter);
    interstitial->SetPaidEventListener(&listeners_->inter);
    // A success restores the full number of retries for the next failure.
    currentRetryInterstitial = 0;
    // Kept in a member because the later paid event reports it as the mediation name, after this
    // method has returned.
    adSourceNameInterstitial = interstitial->GetResponseInfo().loaded_adapter_response_info.ad_source_name;
    Debug("Admob Interstitial Loaded");
    AdEventData d = Record(F::Interstitial);
    d.AdSource = adSourceNameInterstitial;
    d.AdAction = "loaded";
    if (auto* core = Core()) core->HandleInterstitialLoaded(d);
}

void CustomAdmob::RewardedLoaded(std::unique_ptr<ads::RewardedAd> ad) {
    if (rewardedVideo) rewardedVideo->Destroy();
    rewardedVideo = std::move(ad);
    // The reward listener is not set here; ShowRewardVideo hands it over with the Show call.
    rewardedVideo->SetFullScreenContentListener(&listeners_->rewarded);
    rewardedVideo->SetPaidEventListener(&listeners_->rewarded);
    currentRetryRewardedVideo = 0;
    adSourceNameRewarded = rewardedVideo->GetResponseInfo().loaded_adapter_response_info.ad_source_name;
    Debug("Admob Rewarded Video Loaded.");
    AdEventData d = Record(F::Rewarded);
    d.AdSource = adSourceNameRewarded;
    d.AdAction = "loaded";
    if (auto* core = Core()) core->HandleRewardedLoaded(d);
}

void CustomAdmob::AppOpenLoaded(std::unique_ptr<ads::AppOpenAd> ad) {
    if (appOpenAd) appOpenAd->Destroy();
    appOpenAd = std::move(ad);
    appOpenAd->SetFullScreenContentListener(&listeners_->appOpen);
    appOpenAd->SetPaidEventListener(&listeners_->appOpen);
    currentRetryAppOpen = 0;
    adSourceNameAppOpen = appOpenAd->GetResponseInfo().loaded_adapter_response_info.ad_source_name;
    Debug("App Open ad loaded. Please background the app and return.");
    // App-open adverts go stale. IsAppOpenAvailable compares this moment with the clock, so an
    // advert loaded at second 100 counts as available until 100 plus the timeout.
    appOpenExpireTime = Now() + APPOPEN_TIMEOUT;
    AdEventData d = Record(F::AppOpen);
    d.AdSource = adSourceNameAppOpen;
    d.AdAction = "loaded";
    if (auto* core = Core()) core->HandleAppOpenLoaded(d);
}

// Shared failure path for the three full-screen formats: report the failure to the core, then or
// before that arrange a retry. It does not load by itself; the reload goes through a flag and a
// delay that Update turns into an Invoke.
void CustomAdmob::LoadFailed(F format, const ads::AdError& error) {
    const std::string text = error.ToString();
    Advertisements* core = Core();
    AdEventData d = Record(format);
    d.AdAction = "load_failed";
    d.AdErrorMessage = Advertisements::ConvertErrorMessage(error.message);
    AdLoadFailedData failed{error.domain, std::to_string(error.code), d.AdErrorMessage,
                            error.response_info.ToString(), ""};
    // An empty delay means no further retry, so the flag stays down and the format waits for
    // another trigger, such as OnApplicationFocus. The delay is stored before the flag is raised
    // because Update reads it as soon as it sees the flag.
    auto retry = [&](int& counter, std::atomic<bool>& flag, float& reloadTime, const char* label) {
        if (auto delay = NextRetryDelay(counter, maxRetryCount, waitAdditionRetryLoadAd, kAdmobRetryBase)) {
            Debug(std::string(label) + std::to_string(counter));
            reloadTime = *delay;
            flag = true;
        }
    };
    switch (format) {
        case F::Interstitial:
            engine::log::Info("Load error string: " + text);
            Debug(engine::text::Format("Admob Interstitial Load Failed, Retry Number [{0}]", currentRetryInterstitial));
            Debug("Admob Interstitial -> Load error string: " + text);
            Debug("Admob Interstitial -> Response info: " + error.response_info.ToString());
            interstitialErrorLoadFailed = failed;
            d.AdSource = adSourceNameInterstitial;
            if (core) core->HandleInterstitialLoadFailed(d);
            retry(currentRetryInterstitial, interstitialFailedToLoad, reloadTimeOfInterstitial,
                  "Admob RETRY Interstitial ");
            break;
        case F::Rewarded:
            Debug(engine::text::Format("Admob Rewarded Video Load Failed, Retry Number [{0}]", currentRetryRewardedVideo));
            Debug("Admob Rewarded Video -> Load error string: " + text);
            Debug("Admob Rewarded Video -> Response info: " + error.response_info.ToString());
            rewardedErrorLoadFailed = failed;
            retry(currentRetryRewardedVideo, rewardedVideoFailedToLoad, reloadTimeOfRewardVideo,
                  "Admob RETRY Reward Video ");
            d.AdSource = adSourceNameRewarded;
            if (core) core->HandleRewardedLoadFailed(d);
            break;
        case F::AppOpen:
            Debug("App open ad failed to load with error: " + text);
            Debug(engine::text::Format("Admob App Open Load Failed, Retry Number [{0}]", currentRetryAppOpen));
            d.AdSource = adSourceNameAppOpen;
            if (core) core->HandleAppOpenLoadFailed(d);
            retry(currentRetryAppOpen, appOpenFailedToLoad, reloadTimeOfAppOpen, "Admob RETRY App Open ");
            break;
        default: break;
    }
}

// ---- Availability and showing ----

bool CustomAdmob::IsInterstitialAvailable() { return interstitial && interstitial->CanShowAd(); }
bool CustomAdmob::IsRewardVideoAvailable() { return rewardedVideo && rewardedVideo->CanShowAd(); }
// Judged by age alone, without asking the SDK, unlike the other two formats.
bool CustomAdmob::IsAppOpenAvailable() { return appOpenAd && Now() < appOpenExpireTime; }

// When nothing is available this returns without storing or calling closed, so callers should
// check availability first.
void CustomAdmob::ShowInterstitial(Done closed) {
    if (!IsInterstitialAvailable()) return;
    // Handler and showing mark are set before Show, since the SDK may answer at once. Without the
    // mark, HandleInterstitialClosed would take the close for a repeat and ignore it.
    OnInterstitialClosed = std::move(closed);
    interShowing_ = true;
    interstitial->Show();
}

void CustomAdmob::ShowInterstitial(Done closed, std::string_view) { ShowInterstitial(std::move(closed)); }

void CustomAdmob::ShowInterstitial(ClosedBy closed) {
    if (!IsInterstitialAvailable()) return;
    // Uses a separate handler slot from the plain overload. The close and show-failed handlers
    // empty both slots, so it does not matter which overload started the show.
    OnInterstitialClosedWithAdvertiser = std::move(closed);
    interShowing_ = true;
    interstitial->Show();
}

void CustomAdmob::ShowRewardVideo(Rewarded complete) {
    if (!IsRewardVideoAvailable()) return;
    OnCompleteMethod = std::move(complete);
    rewardShowing_ = true;
    // The earn signal comes through this listener, while open, close and payment come through the
    // one attached in RewardedLoaded.
    rewardedVideo->Show(&listeners_->reward);
}

void CustomAdmob::ShowRewardVideo(Rewarded complete, std::string_view) { ShowRewardVideo(std::move(complete)); }

void CustomAdmob::ShowAppOpenAd() {
    if (!IsAppOpenAvailable()) return;
    appOpenShowing_ = true;
    appOpenAd->Show();
}

void CustomAdmob::ShowAppOpenAd(Done closed) {
    if (!IsAppOpenAvailable()) {
        OnAppOpenAdClosed = std::move(closed);
        return;
    }
    // Being unexpired is not enough here: the SDK must also agree that the advert can be shown.
    if (!appOpenAd->CanShowAd()) return;
    OnAppOpenAdClosed = std::move(closed);
    appOpenShowing_ = true;
    appOpenAd->Show();
}

// ---- Full-screen callbacks (main thread) ----

void CustomAdmob::HandleInterstitialOpened() {
    AdEventData d = Record(F::Interstitial);
    // timeShowInterstitial serves two measures. At opening it normally holds the last close, so
    // this is the gap between adverts; it is then overwritten with the opening time. Closed at 40
    // s and opened at 100 s gives a distance of 60000, and a close at 130 s gives a duration of
    // 30000.
    d.AdDistance = SinceMs(timeShowInterstitial);
    timeShowInterstitial = Now();
    d.AdAction = "open";
    if (auto* core = Core()) core->HandleInterstitialOpen(d);
}

void CustomAdmob::HandleInterstitialClosed() {
    // A second close for one show is the SDK repeating itself: the request settled already.
    if (!std::exchange(interShowing_, false)) return;
    // The game's callbacks run inside this try, so an exception from them ends as a warning and
    // does not break out of Update before the other flags are handled.
    try {
        Debug("Admob Reload Interstitial");
        // The slot is emptied before the call, so a callback that sets a new handler does not have
        // it wiped afterwards.
        if (auto closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
        if (auto closed = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) closed("Admob");
        AdEventData d = Record(F::Interstitial);
        d.AdDuration = SinceMs(timeShowInterstitial);
        d.AdDistance = 0;
        d.AdAction = "closed";
        if (auto* core = Core()) core->HandleInterstitialClosed(d);
        // From here the member marks the close, ready for the next opening's distance.
        timeShowInterstitial = Now();
        // The shown advert is spent, so the next one is requested straight away.
        LoadInterstitial();
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("Admob interstitial closed: ") + e.what());
    }
}

void CustomAdmob::HandleInterstitialShowFailed(const std::string& message) {
    try {
        interShowing_ = false;
        // The reload is arranged before the callbacks run, so an exception thrown by one of them
        // cannot cancel it. It uses the fixed waterfall delay and leaves the retry counter alone.
        reloadTimeOfInterstitial = waitWaterfallLoadAd;
        interstitialFailedToLoad = true;
        // A failed show also ends the request, so the closed handlers run here too; a game waiting
        // on them would otherwise stay stuck.
        if (auto closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
        if (auto closed = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) closed("Admob");
        AdEventData d = Record(F::Interstitial);
        d.AdErrorMessage = Advertisements::ConvertErrorMessage(message);
        d.AdAction = "show_failed";
        if (auto* core = Core()) core->HandleInterstitialShowFailed(d);
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("Admob interstitial show failed: ") + e.what());
    }
}

void CustomAdmob::HandleRewardedOpened() {
    Debug("Admob OnAdOpening ");
    AdEventData d = Record(F::Rewarded);
    // Same double use of one time member as for interstitials: gap at opening, length at closing.
    d.AdDistance = SinceMs(timeShowRewarded);
    timeShowRewarded = Now();
    d.AdAction = "open";
    if (auto* core = Core()) core->HandleRewardedOpen(d);
}

void CustomAdmob::HandleRewardEarned() {
    engine::log::Info("==> On Reward Ad Complete => ");
    Debug("Admob RewardedVideoWatched");
    // The reward of one show is granted once, even when the SDK reports it twice.
    auto complete = std::exchange(OnCompleteMethod, nullptr);
    // An empty slot means the reward was already granted or the show failed, so neither the
    // callback nor the "receive" event is repeated.
    if (!complete) return;
    complete(true);
    AdEventData d = Record(F::Rewarded);
    d.AdAction = "receive";
    if (auto* core = Core()) core->HandleRewardedRecieve(d);
}

void CustomAdmob::HandleRewardedClosed() {
    // The mark is cleared as it is read, so a repeated close neither reports nor reloads a second
    // time.
    if (!std::exchange(rewardShowing_, false)) return;
    Debug("Admob OnAdClosed");
    AdEventData d = Record(F::Rewarded);
    d.AdDuration = SinceMs(timeShowRewarded);
    d.AdAction = "closed";
    // OnCompleteMethod is deliberately left in place: Update handles the close flag before the
    // earn flag, and clearing it here would lose a reward that arrived in the same frame.
    if (auto* core = Core()) core->HandleRewardedClosed(d);
    timeShowRewarded = Now();
    LoadRewardedVideo();
}

void CustomAdmob::HandleRewardedShowFailed(const std::string& message) {
    rewardShowing_ = false;
    Debug("Admob OnAdFailedToShow " + message);
    reloadTimeOfRewardVideo = waitWaterfallLoadAd;
    rewardedVideoFailedToLoad = true;
    // Dropped without being called, so a stray earn signal after a failed show finds nothing to
    // grant.
    OnCompleteMethod = nullptr;
    AdEventData d = Record(F::Rewarded);
    d.AdErrorMessage = Advertisements::ConvertErrorMessage(message);
    d.AdAction = "show_failed";
    if (auto* core = Core()) core->HandleRewardShowFailed(d);
}

void CustomAdmob::HandleAppOpenOpened() {
    AdEventData d = Record(F::AppOpen);
    d.AdDistance = SinceMs(timeShowAppOpen);
    timeShowAppOpen = Now();
    d.AdAction = "open";
    if (auto* core = Core()) core->HandleAppOpenOpen(d);
}

void CustomAdmob::HandleAppOpenClosed() {
    // Same guard against a repeated close as the other formats.
    if (!std::exchange(appOpenShowing_, false)) return;
    AdEventData d = Record(F::AppOpen);
    d.AdDuration = SinceMs(timeShowAppOpen);
    d.AdDistance = 0;
    d.AdAction = "closed";
    if (auto* core = Core()) core->HandleAppOpenClosed(d);
    timeShowAppOpen = Now();
    // The reload starts before the game's callback, so by the time that runs the old advert has
    // been replaced or the request parked.
    LoadAppOpen();
    if (auto closed = std::exchange(OnAppOpenAdClosed, nullptr)) closed();
}

void CustomAdmob::HandleAppOpenShowFailed(const std::string& message) {
    appOpenShowing_ = false;
    // Reloads at once, with no delay, unlike the interstitial and rewarded failures. The caller's
    // handler still runs, so whatever waited for the advert can go on.
    LoadAppOpen();
    if (auto closed = std::exchange(OnAppOpenAdClosed, nullptr)) closed();
    AdEventData d = Record(F::AppOpen);
    d.AdErrorMessage = Advertisements::ConvertErrorMessage(message);
    d.AdAction = "show_failed";
    if (auto* core = Core()) core->HandleAppOpenShowFailed(d);
}

// Banner clicks have their own handler, so the last branch here is reached for app open.
void CustomAdmob::HandleClicked(F format) {
    AdEventData d = Record(format);
    d.AdAction = "clicked";
    Advertisements* core = Core();
    if (!core) return;
    if (format == F::Interstitial) {
        Debug("Admob InterstitialClicked");
        core->HandleInterstitialClicked(d);
    } else if (format == F::Rewarded) {
        Debug("Admob OnAdClicked");
        core->HandleRewardedClicked(d);
    } else {
        core->HandleAppOpenClicked(d);
    }
}

// ---- Revenue ----

void CustomAdmob::Paid(F format, const ads::AdValue& value) {
    // Runs for all four formats. It stores the payment in that format's field and sends it to the
    // core twice: as revenue data through HandlePaidEvent and as an ordinary event record.
    const char* line = format == F::Interstitial ? "Interstitial received a paid event. (currency: {0}, value: {1}"
                       : format == F::Rewarded   ? "Rewarded received a paid event. (currency: {0}, value: {1}"
                       : format == F::AppOpen    ? "App open ad received a paid event. (currency: {0}, value: {1}"
                                                 : "Banner received a paid event. (currency: {0}, value: {1}";
    engine::log::Info(engine::text::Format(line, value.currency_code, value.value_micros));
    AdPaidData paid;
    paid.DefaultValue = static_cast<double>(value.value_micros);
    // The SDK counts in millionths of a currency unit: 1500000 micros becomes 1.5, while
    // DefaultValue and MicroValue keep 1500000. The division is done in float, so Value carries
    // about seven significant digits.
    paid.Value = static_cast<double>(static_cast<float>(value.value_micros) / 1000000.0f);
    paid.MicroValue = static_cast<double>(value.value_micros);
    paid.Precision = ads::PrecisionName(value.precision_type);
    paid.CurrencyCode = value.currency_code;
    AdEventData d = Record(format);
    d.AdPaidValue = paid.Value;
    d.AdAction = "paid";
    Advertisements* core = Core();
    switch (format) {
        case F::Interstitial:
            paid.Mediation = adSourceNameInterstitial;
            paid.AdUnit = interstitialId;
            interstitialPaidData = paid;
            // The comma joins both calls under the one null check; splitting them into two
            // statements needs braces.
            if (core) core->HandlePaidEvent(SupportedAdvertisers::Admob, format, paid), core->HandleInterstitialPaid(d);
            break;
        case F::Rewarded:
            paid.Mediation = adSourceNameRewarded;
            paid.AdUnit = rewardedVideoId;
            rewardedPaidData = paid;
            if (core) core->HandlePaidEvent(SupportedAdvertisers::Admob, format, paid), core->HandleRewardedPaid(d);
            break;
        case F::Banner:
            paid.Mediation = adSourceNameBanner;
            paid.AdUnit = bannerId;
            bannerPaidData = paid;
            if (core) core->HandlePaidEvent(SupportedAdvertisers::Admob, format, paid), core->HandleBannerPaid(d);
            break;
        case F::AppOpen:
            paid.Mediation = adSourceNameAppOpen;
            paid.AdUnit = appOpenId;
            appOpenPaidData = paid;
            // These checks only log. The payment is still reported when the advert has gone, for
            // instance because a reload replaced it before the queued task ran.
            if (!appOpenAd)
                engine::log::Error("App Open Ad Is Null");
            else if (appOpenAd->GetResponseInfo().response_id.empty())
                engine::log::Error("App Open Ad Get Response Info Is Null");
            if (core) core->HandleAppOpenPaid(d), core->HandlePaidEvent(SupportedAdvertisers::Admob, format, paid);
            break;
        default: break;
    }
}

// ---- Frame step and focus ----

void CustomAdmob::Update() {
    // Drained first, because queued tasks such as LoadFailed raise the flags tested below, and
    // this way their retries are scheduled in the same frame.
    queue_->Drain();
    // Reading and clearing are one atomic step, so a signal set by another thread in between is
    // not lost. This holds for all the flags below.
    if (interstitialFailedToLoad.exchange(false))
        Invoke("LoadInterstitial", [this] { LoadInterstitial(); }, reloadTimeOfInterstitial);
    if (rewardedVideoFailedToLoad.exchange(false))
        Invoke("LoadRewardedVideo", [this] { LoadRewardedVideo(); }, reloadTimeOfRewardVideo);
    if (appOpenFailedToLoad.exchange(false))
        Invoke("LoadAppOpen", [this] { LoadAppOpen(); }, reloadTimeOfAppOpen);
    // Close is handled before earn, which works because HandleRewardedClosed leaves the completion
    // callback in place.
    if (isRewardCloseCallback.exchange(false)) HandleRewardedClosed();
    if (isRewardShowCallback.exchange(false)) HandleRewardedOpened();
    if (isRewardEarnCallback.exchange(false)) HandleRewardEarned();
    // For interstitials the opening is handled first, so when both signals fall in one frame the
    // close still measures from this show's opening.
    if (isInterShowCallback.exchange(false)) HandleInterstitialOpened();
    if (isInterCloseCallback.exchange(false)) HandleInterstitialClosed();
    if (isBannerLoadedCallback.exchange(false)) HandleBannerLoaded();
    if (isBannerShowCallback.exchange(false)) HandleBannerImpression();
    if (VornCommon::IsInternetAvailability()) {
        // The parked flag is cleared first, whether or not a load follows, so an advert that is
        // already available simply cancels the parked request. If the network drops again, the
        // load sets the flag anew.
        if (std::exchange(isLockReloadInter, false) && !IsInterstitialAvailable()) LoadInterstitial();
        if (std::exchange(isLockReloadReward, false) && !IsRewardVideoAvailable()) LoadRewardedVideo();
        if (std::exchange(isLockReloadAppOpen, false) && !IsAppOpenAvailable()) LoadAppOpen();
    } else {
        // Failures while offline say nothing about the advert supply, so the counters stay at zero
        // and a full set of retries is there when the connection returns.
        currentRetryInterstitial = currentRetryRewardedVideo = currentRetryAppOpen = 0;
    }
}

void CustomAdmob::OnApplicationFocus(bool focused) {
    if (!focused) return;
    // A counter equal to the maximum is taken to mean that automatic retries are used up. With a
    // maximum of 3 and a counter of 2, a retry may still be pending and returning to the game does
    // not add another request.
    if (!interstitialId.empty() && !IsInterstitialAvailable() && currentRetryInterstitial == maxRetryCount)
        LoadInterstitial();
    if (!rewardedVideoId.empty() && !IsRewardVideoAvailable() && currentRetryRewardedVideo == maxRetryCount)
        LoadRewardedVideo();
    if (!appOpenId.empty() && !IsAppOpenAvailable() && currentRetryAppOpen == maxRetryCount) LoadAppOpen();
}

// ---- Consent answers as AdMob sees them ----

void CustomAdmob::UpdateConsent(UserConsent gdpr, UserConsent ccpa) {
    // Changes only the strings used for later requests; adverts already loaded keep the consent
    // they were requested with.
    consent = gdpr == UserConsent::Deny ? "1" : "0";
    ccpaConsent = ccpa == UserConsent::Deny ? "1" : "0";
    engine::log::Info("Admob Update consent to " + engine::EnumToString(gdpr) + " and CCPA " +
                      engine::EnumToString(ccpa));
}

bool CustomAdmob::GDPRConsentWasSet() {
    const auto status = ads::ConsentInformation::GetConsentStatus();
    // Consent that is not required counts as settled, just like consent obtained; every other
    // status gives false.
    return status == ads::ConsentStatus::Obtained || status == ads::ConsentStatus::NotRequired;
}
bool CustomAdmob::GetGDPRConsent() { return GDPRConsentWasSet(); }
bool CustomAdmob::CCPAConsentWasSet() { return GDPRConsentWasSet(); }
bool CustomAdmob::GetCCPAConsent() { return GDPRConsentWasSet(); }
// The argument is ignored: nothing is stored and requests do not change. UpdateConsent is the call
// that alters the consent strings.
void CustomAdmob::SetGDPRConsent(bool) {
    Debug("Admob does not support SetGDPRConsent. Use build in consent popup for settings");
}
void CustomAdmob::SetCCPAConsent(bool) {
    Debug("Admob does not support SetCCPAConsent. Use build in consent popup for settings");
}

}  // namespace VornToolKit
