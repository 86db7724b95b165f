// The AppLovin MAX adapter.
#include "toolkit/ads/CustomAppLovin.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/reflect/Reflect.h"
#include "engine/text/Format.h"
#include "sdk/applovin/MaxSdk.h"
#include "sdk/applovin/MaxSdkCallbacks.h"
#include "sdk/standin/Secret.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/DeviceUtility.h"
#include "toolkit/ads/ReloadPolicy.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornDebugLog.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {

namespace max = sdk::applovin;
using F = SupportedAdTypes;

namespace {

Advertisements* Core() { return Advertisements::instance.get(); }
double Now() { return engine::Time::realtimeSinceStartup(); }

// Whatever is neither interstitial nor rewarded gets the app-open callbacks. A banner must not be
// passed here; its events have another type and are handled in SubscribeBanner.
max::FullScreenCallbacks& CallbacksOf(F format) {
    if (format == F::Interstitial) return max::MaxSdkCallbacks::Interstitial();
    if (format == F::Rewarded) return max::MaxSdkCallbacks::Rewarded();
    return max::MaxSdkCallbacks::AppOpen();
}

// Adds the handler and returns the function that removes it again. That function refers to the
// event itself, not to a copy, so the event must still exist when OnDestroy runs it.
template <class E, class H>
std::function<void()> Subscribe(E& event, H handler) {
    const auto handle = event.Add(std::move(handler));
    return [&event, handle] { event.Remove(handle); };
}

}  // namespace

VORN_REFLECT(CustomAppLovin) {}

// Closes the queue here as well, for an adapter that is destroyed without OnDestroy having run.
CustomAppLovin::~CustomAppLovin() { queue_->Close(); }

// The queue is closed before the handlers are removed, since the queued calls and the handlers
// both hold a bare pointer to this adapter.
void CustomAppLovin::OnDestroy() {
    queue_->Close();
    for (auto& unsubscribe : unsubscribe_) unsubscribe();
    // Emptied so that a second OnDestroy does not remove the same handles again.
    unsubscribe_.clear();
    if (auto* core = Core(); core && manualLoadHandle_) core->ActionLoadAdManual.Remove(manualLoadHandle_);
}

void CustomAppLovin::Debug(std::string_view line) const {
    if (debug) VornDebugLog::LogDebug(line);
}

// Milliseconds since a moment given in seconds: from 12.5 to 14.0 gives 1500. A negative moment
// stands for "has not happened yet" and gives 0.
std::int64_t CustomAppLovin::SinceMs(double since) const {
    if (since < 0) return 0;
    return static_cast<std::int64_t>((Now() - since) * 1000.0);
}

// Fills in the fields that the event records share; the caller adds the action and its own values.
// A banner also carries its screen position as placement, and formats outside the four listed get
// no unit name.
AdEventData CustomAppLovin::Record(F format, const std::string& source) const {
    AdEventData d;
    d.AdPlatForm = "AppLovin";
    d.AdSource = source;
    switch (format) {
        case F::Interstitial: d.AdUnitName = interstitialId; break;
        case F::Rewarded: d.AdUnitName = rewardedVideoId; break;
        case F::AppOpen: d.AdUnitName = appOpenId; break;
        case F::Banner:
            d.AdUnitName = bannerId;
            if (auto* core = Core()) d.AdPlacement = engine::EnumToString(core->adsBannerPosition);
            break;
        default: break;
    }
    return d;
}

// ---- Start-up ----

void CustomAppLovin::InitializeAds(UserConsent gdpr, UserConsent ccpa,
                                   const std::vector<PlatformSettings>& platforms) {
    // The answers and the core's settings are taken before the check of initialized. A second call
    // thus refreshes them without starting the SDK twice, and OnSdkInitialized applies whatever is
    // stored at that moment.
    consent = gdpr;
    ccpaConsent = ccpa;
    Advertisements* core = Core();
    if (core) {
        debug = core->debug;
        maxRetryCount = core->maxRetryLoadAd;
        waitAdditionRetryLoadAd = core->waitAdditionRetryLoadAd;
    }
    if (initialized) return;
    initialized = true;
    if (debug) max::MaxSdk::SetVerboseLogging(true);
    // The first Android entry supplies the ids, and the loop stops there; entries for other
    // platforms are passed over.
    for (const auto& p : platforms) {
        if (p.platform != SupportedPlatforms::Android) continue;
        // The application id doubles as the SDK key: it is a secret and never logged in clear.
        engine::log::Info("APPID: " + sdk::standin::Masked(p.appId.id));
        directedForChildren = p.directedForChildren;
        bannerId = p.idBanner.id;
        interstitialId = p.idInterstitial.id;
        rewardedVideoId = p.idRewarded.id;
        appOpenId = p.idAppOpen.id;
        mrecId = p.idMrec.id;
        break;
    }
    auto queue = queue_;
    // Subscribed before InitializeSdk below, so the event cannot fire before there is a handler
    // for it.
    unsubscribe_.push_back(Subscribe(max::MaxSdkCallbacks::OnSdkInitializedEvent(),
                                     [this, queue](const max::SdkConfiguration&) {
                                         queue->Post([this] { OnSdkInitialized(); });
                                     }));
    if (VornFirebase::instance)
        if (VornRemoteConfig* rc = VornFirebase::RemoteConfig(); rc && rc->ApplovinKey) {
            const AdKey& key = *rc->ApplovinKey;
            // Each remote id replaces the one from the settings only when it is not empty, so a
            // partial remote key leaves the other formats as they were. This has to happen before
            // the SDK starts, because OnSdkInitialized goes on to load with these ids.
            if (!key.interstitial_id.empty()) interstitialId = key.interstitial_id;
            if (!key.banner_id.empty()) bannerId = key.banner_id;
            if (!key.rewarded_id.empty()) rewardedVideoId = key.rewarded_id;
            if (!key.app_open_id.empty()) appOpenId = key.app_open_id;
            if (!key.mrec_id.empty()) mrecId = key.mrec_id;
        }
    max::MaxSdk::SetTestDeviceAdvertisingIdentifiers(
        {core && core->enableTestAllDevices ? DeviceUtility::GetTestDeviceId() : std::string()});
    // The handlers still post to queue_, so their work runs at one fixed point of the frame, the
    // Drain in Update.
    max::MaxSdk::SetInvokeEventsOnMainThread(true);
    max::MaxSdk::InitializeSdk();
    if (core && core->enableAppLovinMediationsDebug) max::MaxSdk::SetCreativeDebuggerEnabled(true);
    Debug(ToString() + " Start Initialization");
    Debug(ToString() + " SDK key: set by the app's build settings");
    Debug("Applovin Banner ID: " + bannerId);
    Debug("Applovin Rewarded Video ID: " + rewardedVideoId);
    Debug("Applovin App Open ID: " + appOpenId);
}

// Continues the start-up once the SDK reports ready. The consent flags go in before LoadInitial,
// so that the first requests are made under them.
void CustomAppLovin::OnSdkInitialized() {
    Debug(ToString() + " Init Complete");
    Advertisements* core = Core();
    if (core && core->enableAppLovinMediationsDebug) max::MaxSdk::ShowMediationDebugger();
    ApplyFlags();
    // A handle that is already set means the manual-load event is subscribed; a repeated
    // initialization event must not add a second handler.
    if (core && !manualLoadHandle_)
        manualLoadHandle_ = core->ActionLoadAdManual.Add([this] { LoadAdsManualOnce(); });
    LoadInitial(false);
}

// An explicit Deny is what restricts: it clears the user consent flag or sets do-not-sell. Other
// stored values lead to consent true and do-not-sell false.
void CustomAppLovin::ApplyFlags() {
    max::MaxSdk::SetHasUserConsent(consent != UserConsent::Deny);
    max::MaxSdk::SetDoNotSell(ccpaConsent == UserConsent::Deny);
}

// Runs in two passes that share out the formats: one at start-up with manualOnly false, and one on
// the core's manual-load event with manualOnly true.
void CustomAppLovin::LoadInitial(bool manualOnly) {
    Advertisements* core = Core();
    if (!core) return;
    const bool manual = core->loadAdsType == LoadAdsType::Manual;
    auto wanted = [&](bool formatManual) {
        // Suppose loading is Manual and just the app-open format is marked manual. The start-up
        // pass then takes interstitial and rewarded, and the manual pass takes app-open. If
        // loading is not Manual, the start-up pass takes all three and the manual pass none.
        return manualOnly ? manual && formatManual : !manual || !formatManual;
    };
    const bool adsOn = Advertisements::CanShowAds();
    if (!appOpenId.empty() && wanted(core->appOpenLoadManual) && adsOn) {
        // Handlers are in place before the load, so its result is not missed.
        SubscribeFullScreen(F::AppOpen);
        LoadAppOpen();
    }
    if (!interstitialId.empty() && wanted(core->interLoadManual) && adsOn) {
        SubscribeFullScreen(F::Interstitial);
        LoadInterstitial();
    }
    // Rewarded adverts do not depend on CanShowAds, so they load even where the other two formats
    // are switched off.
    if (!rewardedVideoId.empty() && wanted(core->rewardLoadManual)) {
        SubscribeFullScreen(F::Rewarded);
        LoadRewardedVideo();
    }
}

// The core's event may be raised repeatedly, but the manual pass runs once. Later loads come from
// the retries and from the reload after a close.
void CustomAppLovin::LoadAdsManualOnce() {
    if (isCallActionLoadAds) return;
    isCallActionLoadAds = true;
    LoadInitial(true);
}

// Connects the SDK events of one format to the matching methods. The handlers do no work
// themselves: they copy the arguments and post a call, which Update runs later.
void CustomAppLovin::SubscribeFullScreen(F format) {
    // A second subscription would run each handler twice, doubling the event records and the
    // retries, so a repeated call for the same format stops here.
    if (std::exchange(subscribed_[static_cast<int>(format)], true)) return;
    max::FullScreenCallbacks& c = CallbacksOf(format);
    auto queue = queue_;
    // The helper has its own reference to the queue and is copied into the handlers, so they do
    // not reach the queue through the adapter.
    auto post = [this, queue](auto call) { queue->Post(std::move(call)); };
    // The info is captured by value because the SDK's reference need not outlive the callback,
    // while the posted call runs later.
    unsubscribe_.push_back(Subscribe(c.OnAdLoadedEvent, [=, this](const std::string&, const max::AdInfo& info) {
        post([this, format, info] { Loaded(format, info); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdLoadFailedEvent, [=, this](const std::string&, const max::ErrorInfo& e) {
        post([this, format, e] { LoadFailed(format, e); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdDisplayedEvent, [=, this](const std::string&, const max::AdInfo& info) {
        post([this, format, info] { Displayed_(format, info); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdDisplayFailedEvent,
                                     [=, this](const std::string&, const max::ErrorInfo& e, const max::AdInfo& info) {
                                         post([this, format, e, info] { DisplayFailed(format, e, info); });
                                     }));
    unsubscribe_.push_back(Subscribe(c.OnAdClickedEvent, [=, this](const std::string&, const max::AdInfo& info) {
        post([this, format, info] { Clicked(format, info); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdHiddenEvent, [=, this](const std::string&, const max::AdInfo& info) {
        post([this, format, info] { Hidden(format, info); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdRevenuePaidEvent, [=, this](const std::string&, const max::AdInfo& info) {
        post([this, format, info] { RevenuePaid(format, info); });
    }));
    // The reward event concerns this format alone, so the other two formats are not subscribed to
    // it.
    if (format == F::Rewarded)
        unsubscribe_.push_back(Subscribe(c.OnAdReceivedRewardEvent,
                                         [=, this](const std::string&, const max::Reward&, const max::AdInfo& info) {
                                             post([this, info] { RewardReceived(info); });
                                         }));
}

// ---- Loading ----

void CustomAppLovin::LoadInterstitial() {
    // Nothing is requested, and no retry planned, without an id or while adverts are switched off.
    if (interstitialId.empty() || !Advertisements::CanShowAds()) return;
    if (!VornCommon::IsInternetAvailability()) {
        // Offline, no request is made. The flag asks Update to load once the network is back, and
        // the zeroed counter gives that load a full series of retries.
        isLockReloadInter = true;
        retryNumberInterstitial = 0;
        return;
    }
    // The same record reports two steps, "call_load" and "request", before the SDK is asked, so
    // both events precede any result.
    AdEventData d = Record(F::Interstitial);
    d.AdAction = "call_load";
    Advertisements* core = Core();
    if (core) core->HandleInterstitialCallLoad(d);
    d.AdAction = "request";
    if (core) core->HandleInterstitialRequest(d);
    Debug(ToString() + " Load Interstitial");
    max::MaxSdk::LoadInterstitial(interstitialId);
}

// Works as LoadInterstitial does, except that CanShowAds is not consulted: rewarded adverts stay
// available when the others are off.
void CustomAppLovin::LoadRewardedVideo() {
    if (rewardedVideoId.empty()) return;
    if (!VornCommon::IsInternetAvailability()) {
        isLockReloadReward = true;
        retryNumberRewarded = 0;
        return;
    }
    AdEventData d = Record(F::Rewarded);
    d.AdAction = "call_load";
    Advertisements* core = Core();
    if (core) core->HandleRewardedCallLoad(d);
    d.AdAction = "request";
    if (core) core->HandleRewardedRequest(d);
    Debug(ToString() + " Load Rewarded Video");
    max::MaxSdk::LoadRewardedAd(rewardedVideoId);
}

// Follows the same steps as LoadInterstitial, including the CanShowAds check, with its own flag
// and counter.
void CustomAppLovin::LoadAppOpen() {
    if (appOpenId.empty() || !Advertisements::CanShowAds()) return;
    if (!VornCommon::IsInternetAvailability()) {
        isLockReloadAppOpen = true;
        retryNumberAppOpen = 0;
        return;
    }
    AdEventData d = Record(F::AppOpen);
    d.AdAction = "call_load";
    Advertisements* core = Core();
    if (core) core->HandleAppOpenCallLoad(d);
    d.AdAction = "request";
    if (core) core->HandleAppOpenRequest(d);
    max::MaxSdk::LoadAppOpenAd(appOpenId);
}

// The empty id is ruled out first, so the SDK is not asked about a unit that was not configured.
// The two checks below work the same way.
bool CustomAppLovin::IsInterstitialAvailable() {
    return !interstitialId.empty() && max::MaxSdk::IsInterstitialReady(interstitialId);
}
bool CustomAppLovin::IsRewardVideoAvailable() {
    return !rewardedVideoId.empty() && max::MaxSdk::IsRewardedAdReady(rewardedVideoId);
}
bool CustomAppLovin::IsAppOpenAvailable() {
    return !appOpenId.empty() && max::MaxSdk::IsAppOpenAdReady(appOpenId);
}

// A success sets the counter of the format back to zero, so the next failure starts a new series
// of retries. The network name is kept as the source of the advert now held.
void CustomAppLovin::Loaded(F format, const max::AdInfo& info) {
    AdEventData d = Record(format, info.NetworkName);
    d.AdAction = "loaded";
    Advertisements* core = Core();
    if (format == F::Interstitial) {
        retryNumberInterstitial = 0;
        adSourceNameInterstitial = info.NetworkName;
        Debug(ToString() + " interstitial ad was loaded");
        if (core) core->HandleInterstitialLoaded(d);
    } else if (format == F::Rewarded) {
        retryNumberRewarded = 0;
        adSourceNameRewarded = info.NetworkName;
        Debug(ToString() + " rewarded video was successfully loaded");
        if (core) core->HandleRewardedLoaded(d);
    } else {
        retryNumberAppOpen = 0;
        adSourceNameAppOpen = info.NetworkName;
        Debug(ToString() + " app open was successfully loaded");
        if (core) core->HandleAppOpenLoaded(d);
    }
}

// The counter is passed by reference, so the delay is worked out on the format's own count. An
// empty delay ends the series; otherwise the matching load method is scheduled, and if that load
// fails too, LoadFailed comes back here.
void CustomAppLovin::ScheduleRetry(F format, int& counter, const char* label) {
    auto delay = NextRetryDelay(counter, maxRetryCount, waitAdditionRetryLoadAd, kAppLovinRetryBase);
    if (!delay) return;
    Debug(std::string(label) + std::to_string(counter));
    if (format == F::Interstitial) Invoke("LoadInterstitial", [this] { LoadInterstitial(); }, *delay);
    else if (format == F::Rewarded) Invoke("LoadRewardedVideo", [this] { LoadRewardedVideo(); }, *delay);
    else Invoke("LoadAppOpen", [this] { LoadAppOpen(); }, *delay);
}

void CustomAppLovin::LoadFailed(F format, const max::ErrorInfo& error) {
    const std::string code = std::to_string(static_cast<int>(error.Code));
    AdEventData d = Record(format);
    d.AdAction = "load_failed";
    Advertisements* core = Core();
    // The message is just for the record. If converting it throws, it stays unset, and the failure
    // is still reported and retried.
    try {
        d.AdErrorMessage = Advertisements::ConvertErrorMessage(error.Message);
    } catch (const std::exception&) {
    }
    if (format == F::Interstitial) {
        Debug(ToString() + " interstitial ad failed to load: " + max::ErrorCodeName(error.Code));
        Debug(engine::text::Format("MAX Interstitial Load Failed, Retry Number [{0}]", retryNumberInterstitial));
        // Reported before the retry is planned, so the event and the log line above belong to the
        // attempt that has just failed.
        if (core) core->HandleInterstitialLoadFailed(d);
        ScheduleRetry(format, retryNumberInterstitial, "MAX RETRY Interstitial ");
    } else if (format == F::Rewarded) {
        Debug(ToString() + " rewarded video failed to load " + code + " " + error.Message);
        Debug(engine::text::Format("MAX Rewarded Video Load Failed, Retry Number [{0}]", retryNumberRewarded));
        if (core) core->HandleRewardedLoadFailed(d);
        ScheduleRetry(format, retryNumberRewarded, "MAX RETRY Reward Video ");
    } else {
        Debug(ToString() + " App Open failed to load " + code + " " + error.Message);
        Debug(engine::text::Format("MAX App Open Load Failed, Retry Number [{0}]", retryNumberAppOpen));
        if (core) core->HandleAppOpenLoadFailed(d);
        ScheduleRetry(format, retryNumberAppOpen, "MAX RETRY App Open ");
    }
}

// ---- Showing ----

void CustomAppLovin::ShowInterstitial(Done closed) { ShowInterstitial(std::move(closed), ""); }

// When no advert is ready this returns without keeping or calling the callback, so callers should
// check IsInterstitialAvailable first.
void CustomAppLovin::ShowInterstitial(Done closed, std::string_view placement) {
    if (!IsInterstitialAvailable()) return;
    OnInterstitialClosed = std::move(closed);
    // Set before the SDK call, because Hidden accepts a close only while this flag is up.
    interShowing_ = true;
    max::MaxSdk::ShowInterstitial(interstitialId, std::string(placement));
}

// The same show without a placement, for callers that want the advertiser's name. Hidden and
// DisplayFailed pass "AppLovin" to this callback.
void CustomAppLovin::ShowInterstitial(ClosedBy closed) {
    if (!IsInterstitialAvailable()) return;
    OnInterstitialClosedWithAdvertiser = std::move(closed);
    interShowing_ = true;
    max::MaxSdk::ShowInterstitial(interstitialId);
}

void CustomAppLovin::ShowRewardVideo(Rewarded complete) { ShowRewardVideo(std::move(complete), ""); }

// Starts a new show and resets the state that RewardReceived, Hidden and LateRewardGrace share.
// Nothing changes when no advert is ready.
void CustomAppLovin::ShowRewardVideo(Rewarded complete, std::string_view placement) {
    if (!IsRewardVideoAvailable()) return;
    SettleReward(false);  // a previous show still waiting for a late reward ends now
    // Has to come after the settling above, which would otherwise answer the new caller with
    // false.
    OnCompleteMethod = std::move(complete);
    rewardedVideoCompleted = false;
    rewardShowing_ = true;
    // Gives this show its own number, by which LateRewardGrace tells whether the show it waited
    // for is still the current one.
    ++rewardShow_;
    max::MaxSdk::ShowRewardedAd(rewardedVideoId, std::string(placement));
}

void CustomAppLovin::ShowAppOpenAd() {
    if (!IsAppOpenAvailable()) return;
    appOpenShowing_ = true;
    max::MaxSdk::ShowAppOpenAd(appOpenId);
}

void CustomAppLovin::ShowAppOpenAd(Done closed) {
    OnAppOpenAdClosed = std::move(closed);
    ShowAppOpenAd();
}

// ---- Full-screen callbacks ----

void CustomAppLovin::Displayed_(F format, const max::AdInfo& info) {
    // The time stamp of a format serves two measurements. At an open it holds the last close, so
    // the difference is the gap between adverts; it is then set to the open, from which Hidden
    // measures the duration. Closed at 100 s, opened at 160 s and closed at 175 s gives a distance
    // of 60000 ms and a duration of 15000 ms.
    AdEventData d = Record(format, info.NetworkName);
    d.AdAction = "open";
    Advertisements* core = Core();
    if (format == F::Interstitial) {
        // Read before the stamp is overwritten on the next line; the other way round the distance
        // would be about zero.
        d.AdDistance = SinceMs(timeShowInterstitial);
        timeShowInterstitial = Now();
        if (core) core->HandleInterstitialOpen(d);
        Debug(ToString() + " interstitial ad was Show");
    } else if (format == F::Rewarded) {
        d.AdDistance = SinceMs(timeShowRewarded);
        timeShowRewarded = Now();
        if (core) core->HandleRewardedOpen(d);
        Debug(ToString() + " rewarded video displayed");
    } else {
        d.AdDistance = SinceMs(timeShowAppOpen);
        timeShowAppOpen = Now();
        if (core) core->HandleAppOpenOpen(d);
    }
}

// Gives the caller of ShowRewardVideo its answer, at most once: the callback leaves the field
// before it runs. The waiting flag drops first, so a callback that starts another show finds no
// reward pending.
void CustomAppLovin::SettleReward(bool rewarded) {
    rewardAwaitingLate_ = false;
    if (auto complete = std::exchange(OnCompleteMethod, nullptr)) complete(rewarded);
}

// Ends the wait for a reward that did not come. The wait counts real seconds, so a paused game
// does not stretch it.
engine::Routine CustomAppLovin::LateRewardGrace(std::uint64_t show) {
    co_await engine::WaitForSecondsRealtime(kLateRewardGrace);
    // If show 3 closed without a reward and show 4 has begun since, the numbers differ and the
    // timer of show 3 leaves show 4 alone. A reward that arrived in time has already cleared the
    // flag.
    if (rewardAwaitingLate_ && rewardShow_ == show) SettleReward(false);
}

void CustomAppLovin::RewardReceived(const max::AdInfo& info) {
    // At most one reward per show: a repeated report changes nothing.
    if (rewardedVideoCompleted) return;
    // In the usual order the reward comes before the close. It is then just noted here, and Hidden
    // answers the caller when the advert is gone.
    rewardedVideoCompleted = true;
    AdEventData d = Record(F::Rewarded, info.NetworkName);
    d.AdAction = "receive";
    if (auto* core = Core()) core->HandleRewardedRecieve(d);
    Debug(ToString() + " rewarded video was completed");
    // The reward came after the close: the caller is still owed its answer.
    if (rewardAwaitingLate_) SettleReward(true);
}

// Handles the close of a full-screen advert: report it, answer the caller, and load the next one.
// The showing flag of the format lets one close through per show.
void CustomAppLovin::Hidden(F format, const max::AdInfo& info) {
    Advertisements* core = Core();
    AdEventData d = Record(format, info.NetworkName);
    d.AdAction = "closed";
    if (format == F::Interstitial) {
        // A repeated close, or one that follows a failed display, finds the flag down and stops
        // before any report, callback or load.
        if (!std::exchange(interShowing_, false)) return;
        d.AdDuration = SinceMs(timeShowInterstitial);
        if (core) core->HandleInterstitialClosed(d);
        // From here on the stamp marks the close, which Displayed_ needs for the distance to the
        // next advert.
        timeShowInterstitial = Now();
        // Each callback is taken out of its field before it is called, so one that shows another
        // advert can store a new callback safely.
        if (auto closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
        if (auto closed = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) closed("AppLovin");
        // The shown advert is used up, so the next one is requested straight away.
        LoadInterstitial();
        Debug(ToString() + " interstitial ad was closed");
    } else if (format == F::Rewarded) {
        if (!std::exchange(rewardShowing_, false)) return;
        if (rewardedVideoCompleted) {
            SettleReward(true);
        } else {
            // MAX may report the reward just after the close; give it a moment before the
            // caller learns that the advert was closed early.
            rewardAwaitingLate_ = true;
            // The number is passed by value, so the coroutine keeps that of this show even after
            // ShowRewardVideo has counted on.
            StartCoroutine(LateRewardGrace(rewardShow_));
        }
        d.AdDuration = SinceMs(timeShowRewarded);
        if (core) core->HandleRewardedClosed(d);
        timeShowRewarded = Now();
        LoadRewardedVideo();
        Debug(ToString() + " rewarded video was closed");
    } else {
        // The app-open close follows the order of the interstitial: report, stamp, callback,
        // reload.
        if (!std::exchange(appOpenShowing_, false)) return;
        d.AdDuration = SinceMs(timeShowAppOpen);
        if (core) core->HandleAppOpenClosed(d);
        timeShowAppOpen = Now();
        if (auto closed = std::exchange(OnAppOpenAdClosed, nullptr)) closed();
        LoadAppOpen();
    }
}

// The SDK accepted the show but could not display the advert. The showing flag is cleared, the
// failure reported and a fresh advert requested.
void CustomAppLovin::DisplayFailed(F format, const max::ErrorInfo& error, const max::AdInfo& info) {
    Advertisements* core = Core();
    AdEventData d = Record(format, info.NetworkName);
    d.AdErrorMessage = Advertisements::ConvertErrorMessage(error.Message);
    d.AdAction = "show_failed";
    const std::string code = std::to_string(static_cast<int>(error.Code));
    if (format == F::Interstitial) {
        interShowing_ = false;
        if (core) core->HandleInterstitialShowFailed(d);
        LoadInterstitial();
        // The closed callbacks run here too, so a game that waits for the advert to end carries on
        // after a failed display. The app-open branch does the same.
        if (auto closed = std::exchange(OnInterstitialClosed, nullptr)) closed();
        if (auto closed = std::exchange(OnInterstitialClosedWithAdvertiser, nullptr)) closed("AppLovin");
        Debug(ToString() + " interstitial ad failed to display " + code);
        Debug(ToString() + " interstitial ad failed to display: " + error.Message);
    } else if (format == F::Rewarded) {
        rewardShowing_ = false;
        OnCompleteMethod = nullptr;
        if (core) core->HandleRewardShowFailed(d);
        LoadRewardedVideo();
        Debug(ToString() + " rewarded video failed to display " + code + " " + error.Message);
    } else {
        appOpenShowing_ = false;
        if (core) core->HandleAppOpenShowFailed(d);
        if (auto closed = std::exchange(OnAppOpenAdClosed, nullptr)) closed();
        LoadAppOpen();
    }
}

// Does nothing but report, so without a core there is no work to do.
void CustomAppLovin::Clicked(F format, const max::AdInfo& info) {
    Advertisements* core = Core();
    if (!core) return;
    AdEventData d = Record(format, info.NetworkName);
    d.AdAction = "clicked";
    if (format == F::Interstitial) {
        core->HandleInterstitialClicked(d);
    } else if (format == F::Rewarded) {
        core->HandleRewardedClicked(d);
        Debug(ToString() + " rewarded video clicked");
    } else {
        core->HandleAppOpenClicked(d);
        Debug(ToString() + " app open clicked");
    }
}

// Reports one payment twice: to the handler of the format as an event record, and to
// HandlePaidEvent as paid data. Banner revenue arrives here as well, through SubscribeBanner.
void CustomAppLovin::RevenuePaid(F format, const max::AdInfo& info) {
    AdEventData d = Record(format, info.NetworkName);
    d.AdPaidValue = info.Revenue;
    d.AdAction = "paid";
    Advertisements* core = Core();
    if (!core) return;
    switch (format) {
        case F::Interstitial: core->HandleInterstitialPaid(d); break;
        case F::Rewarded: core->HandleRewardedPaid(d); break;
        case F::AppOpen: core->HandleAppOpenPaid(d); break;
        case F::Banner: core->HandleBannerPaid(d); break;
        default: break;
    }
    AdPaidData paid;
    paid.DefaultValue = info.Revenue;
    paid.Value = info.Revenue;
    // Millionths of the currency unit: a revenue of 0.0123 becomes 12300.
    paid.MicroValue = info.Revenue * 1000000;
    paid.Precision = info.RevenuePrecision;
    paid.AdUnit = info.AdUnitIdentifier;
    paid.Mediation = info.NetworkName;
    // MAX states its revenue in US dollars, so the code is fixed and the amount is not converted.
    paid.CurrencyCode = "USD";
    const char* what = format == F::Banner ? " banner ad revenue paid" : " ad revenue paid";
    Debug(ToString() + what + " revenue " + std::to_string(info.Revenue) + " adUnitIdentifier " +
          info.AdUnitIdentifier + " countryCode " + info.CountryCode + " networkName " +
          info.NetworkName + " placement " + info.Placement);
    core->HandlePaidEvent(SupportedAdvertisers::AppLovin, format, paid);
}

// ---- Banner ----

void CustomAppLovin::InvokeDisplayResult(bool displayed) {
    // Emptying the field before the call limits each ShowBanner to one answer. Later loads and
    // failures find nothing to call.
    if (auto result = std::exchange(DisplayResult, nullptr)) {
        if (displayed) Debug(ToString() + " banner ad shown");
        result(displayed);
    }
}

// The banner's counterpart of SubscribeFullScreen, with the same guard against double subscription
// and the same way through the queue. It listens for loads, failures, clicks and revenue; a banner
// has no close to handle.
void CustomAppLovin::SubscribeBanner() {
    if (std::exchange(bannerSubscribed_, true)) return;
    max::AdViewCallbacks& c = max::MaxSdkCallbacks::Banner();
    auto queue = queue_;
    unsubscribe_.push_back(Subscribe(c.OnAdLoadedEvent, [this, queue](const std::string&, const max::AdInfo& info) {
        queue->Post([this, info] { BannerLoaded(info); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdLoadFailedEvent, [this, queue](const std::string&, const max::ErrorInfo& e) {
        queue->Post([this, e] { BannerLoadFailed(e); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdClickedEvent, [this, queue](const std::string&, const max::AdInfo& info) {
        queue->Post([this, info] { BannerClicked(info); });
    }));
    unsubscribe_.push_back(Subscribe(c.OnAdRevenuePaidEvent, [this, queue](const std::string&, const max::AdInfo& info) {
        queue->Post([this, info] { RevenuePaid(F::Banner, info); });
    }));
}

// Called for each ShowBanner but creates the banner once. The "load" event goes out on every call
// that passes the checks, the "create" event with the creation alone.
void CustomAppLovin::CreateBanner() {
    if (bannerId.empty() || !Advertisements::CanShowAds() || !VornCommon::IsInternetAvailability()) return;
    Advertisements* core = Core();
    AdEventData d = Record(F::Banner);
    d.AdAction = "load";
    if (core) core->HandleBannerCallLoad(d);
    if (isCalledCreateBanner) return;
    isCalledCreateBanner = true;
    // Subscribed before the banner is created, so that its first load is heard.
    SubscribeBanner();
    const bool top = core && core->adsBannerPosition == BannerPosition::Top;
    max::MaxSdk::CreateBanner(bannerId, top ? max::BannerPosition::TopCenter : max::BannerPosition::BottomCenter);
    // The plain banner type turns the adaptive size off and sets a fixed width, 480 on tablets and
    // 320 on phones. Other types keep the SDK's own sizing.
    if (core && core->adsBannerType == BannerType::Banner) {
        max::MaxSdk::SetBannerExtraParameter(bannerId, "adaptive_banner", "false");
        max::MaxSdk::SetBannerWidth(bannerId, max::MaxSdkUtils::IsTablet() ? 480 : 320);
    }
    max::MaxSdk::SetBannerPlacement(bannerId, "MY_BANNER_PLACEMENT");
    d.AdAction = "create";
    if (core) core->HandleBannerRequest(d);
    max::MaxSdk::SetBannerBackgroundColor(bannerId, max::Color{0, 0, 0, 1});
}

void CustomAppLovin::ShowBanner(Displayed result) {
    DisplayResult = std::move(result);
    bannerUsed = true;
    // Read before CreateBanner, which sets the flag. On the first show it is false, and the answer
    // is left to BannerLoaded or BannerLoadFailed.
    const bool existed = isCalledCreateBanner;
    CreateBanner();
    if (!isCalledCreateBanner) return;
    try {
        // An SDK exception ends as a warning in the log and does not reach the game code that
        // asked for the banner.
        max::MaxSdk::ShowBanner(bannerId);
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("MAX show banner: ") + e.what());
    }
    // A banner that has loaded before is on screen again at once; the next refresh would
    // otherwise be the first to answer.
    if (existed && bannerHasLoaded_) InvokeDisplayResult(true);
}

void CustomAppLovin::HideBanner() {
    try {
        // The SDK is called only with a configured id, and an exception from it is dropped, so
        // hiding a banner cannot interrupt the caller.
        if (!bannerId.empty()) max::MaxSdk::HideBanner(bannerId);
    } catch (const std::exception&) {
    }
}

void CustomAppLovin::DestroyBanner() {
    try {
        if (!bannerId.empty()) max::MaxSdk::DestroyBanner(bannerId);
    } catch (const std::exception&) {
    }
    bannerHasLoaded_ = false;
}

// Runs for the first load and for later refreshes. The first one answers the waiting ShowBanner; a
// refresh normally finds no callback left and just updates the source and reports.
void CustomAppLovin::BannerLoaded(const max::AdInfo& info) {
    Debug(ToString() + " banner ad loaded");
    bannerHasLoaded_ = true;
    InvokeDisplayResult(true);
    adSourceNameBanner = info.NetworkName;
    AdEventData d = Record(F::Banner, info.NetworkName);
    d.AdAction = "loaded";
    if (auto* core = Core()) core->HandleBannerLoaded(d);
}

void CustomAppLovin::BannerLoadFailed(const max::ErrorInfo& error) {
    Debug(ToString() + " banner ad failed to load " + std::to_string(static_cast<int>(error.Code)) + " " +
          error.Message);
    // The waiting caller is told at once. Should a later refresh succeed, BannerLoaded reports it,
    // but this caller has already had its answer.
    InvokeDisplayResult(false);
    AdEventData d = Record(F::Banner);
    d.AdErrorMessage = Advertisements::ConvertErrorMessage(error.Message);
    d.AdAction = "load_failed";
    if (auto* core = Core()) core->HandleBannerLoadFailed(d);
}

// One click produces two events, "clicked" and then "opened", from the same record.
void CustomAppLovin::BannerClicked(const max::AdInfo& info) {
    Debug(ToString() + " banner ad clicked");
    Advertisements* core = Core();
    if (!core) return;
    AdEventData d = Record(F::Banner, info.NetworkName);
    d.AdAction = "clicked";
    core->HandleBannerClicked(d);
    d.AdAction = "opened";
    core->HandleBannerOpen(d);
}

// ---- Frame step, focus and consent ----

void CustomAppLovin::Update() {
    // The SDK callbacks queued since the last frame run first, so the checks below see the current
    // counters and flags.
    queue_->Drain();
    if (VornCommon::IsInternetAvailability()) {
        // The exchange stands first on purpose: the flag is cleared even when an advert is already
        // there. One return of the network thus leads to one load per format, not one per frame.
        if (std::exchange(isLockReloadInter, false) && !IsInterstitialAvailable()) LoadInterstitial();
        if (std::exchange(isLockReloadReward, false) && !IsRewardVideoAvailable()) LoadRewardedVideo();
        if (std::exchange(isLockReloadAppOpen, false) && !IsAppOpenAvailable()) LoadAppOpen();
    } else {
        // Zeroed in each frame without a network, so failures from before the loss do not count
        // against the retries afterwards.
        retryNumberInterstitial = retryNumberRewarded = retryNumberAppOpen = 0;
    }
}

// Gives a format another chance when the player returns to the game. A counter equal to
// maxRetryCount marks a series of retries that has reached its limit; below that, the load is left
// to the retry already under way.
void CustomAppLovin::OnApplicationFocus(bool focused) {
    if (!focused) return;
    if (!IsInterstitialAvailable() && retryNumberInterstitial == maxRetryCount) LoadInterstitial();
    if (!IsRewardVideoAvailable() && retryNumberRewarded == maxRetryCount) LoadRewardedVideo();
    if (!IsAppOpenAvailable() && retryNumberAppOpen == maxRetryCount) LoadAppOpen();
}

// Stores the answers and hands them to the SDK at once, so a change made during play does not wait
// for a restart.
void CustomAppLovin::UpdateConsent(UserConsent gdpr, UserConsent ccpa) {
    consent = gdpr;
    ccpaConsent = ccpa;
    ApplyFlags();
}

void CustomAppLovin::ShowBuiltInConsentWindow(Done) {
    Debug(engine::text::Format("ShowBuiltInConsentWindow Not supported on {0}", "AppLovin"));
}

// Tells "not asked yet" from a stored answer. GetGDPRConsent cannot, since it returns false for a
// missing key and for a refusal alike.
bool CustomAppLovin::GDPRConsentWasSet() { return engine::PlayerPrefs::HasKey("UserConsent"); }
bool CustomAppLovin::GetGDPRConsent() {
    return engine::PlayerPrefs::GetInt("UserConsent", 0) == static_cast<int>(UserConsent::Accept);
}
bool CustomAppLovin::CCPAConsentWasSet() { return engine::PlayerPrefs::HasKey("CcpaConsent"); }
bool CustomAppLovin::GetCCPAConsent() {
    return engine::PlayerPrefs::GetInt("CcpaConsent", 0) == static_cast<int>(UserConsent::Accept);
}
void CustomAppLovin::SetGDPRConsent(bool accept) {
    // The number written for acceptance has to equal the value of UserConsent::Accept, because
    // GetGDPRConsent compares the stored number with that enumerator.
    engine::PlayerPrefs::SetInt("UserConsent", accept ? 1 : 2);
    max::MaxSdk::SetHasUserConsent(accept);
}
void CustomAppLovin::SetCCPAConsent(bool accept) {
    if (!accept) max::MaxSdk::SetDoNotSell(true);
}

}  // namespace VornToolKit
