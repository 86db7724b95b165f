// Interstitial, rewarded and app-open requests: selection, conditions, the call-show record,
// the loading popup before the hand-over, and the boot-time waits.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/ToastView.h"
#include "toolkit/common/VornCommon.h"

namespace VornToolKit {
namespace {

using F = SupportedAdTypes;
constexpr const char* kNoVideo = "Video is not ready yet";
constexpr const char* kBootPlacement = "loaing|||start_init_ads";

float Now() { return static_cast<float>(engine::Time::time()); }

// Callbacks are optional here, and calling an empty std::function would throw.
void Run(const Advertisements::Done& done) {
    if (done) done();
}

// Asks this one adapter, not the waterfall, because HandOver must know about the adapter it is
// about to use. Formats without a full-screen show count as not ready.
bool AdapterReady(ICustomAds& adapter, F format) {
    switch (format) {
        case F::Interstitial: return adapter.IsInterstitialAvailable();
        case F::Rewarded: return adapter.IsRewardVideoAvailable();
        case F::AppOpen: return adapter.IsAppOpenAvailable();
        default: return false;
    }
}

}  // namespace

// Reports an attempt to show. The request methods mostly call it before testing their conditions,
// so refused attempts are recorded too, with the outcome in AdShowResult. The unit and platform
// come from the given adapter, but the readiness behind the outcome is that of the whole format.
void Advertisements::RaiseCallShow(F format, ICustomAds& adapter) {
    // The handlers publish to subscribers inside this block, so a standard exception from one of
    // them ends as a warning and does not stop the show itself.
    try {
        AdEventData d;
        d.AdPlatForm = engine::EnumToString(adapter.SupportedAdvertiser());
        d.AdDuration = 0;
        d.AdAction = "call_show";
        switch (format) {
            case F::Interstitial:
                d.AdUnitName = adapter.InterstitialId();
                d.AdShowResult = engine::EnumToString(AdConditionShowReult(format, IsInterstitialAvailable()));
                HandleInterstitialCallShow(std::move(d));
                break;
            case F::Rewarded:
                d.AdUnitName = adapter.RewardedId();
                d.AdShowResult = engine::EnumToString(AdConditionShowReult(format, IsRewardVideoAvailable()));
                HandleRewardedCallShow(std::move(d));
                break;
            case F::AppOpen:
                d.AdUnitName = adapter.AppOpenId();
                d.AdShowResult = engine::EnumToString(AdConditionShowReult(format, IsAppOpenAvailable()));
                HandleAppOpenCallShow(std::move(d));
                break;
            default: break;
        }
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("Ads call_show report failed: ") + e.what());
    }
}

// Shows the loading popup, waits, then runs show. An interstitial can skip the wait with
// showLoading false; the other formats wait whenever enableLoadingShow is set. The arguments are
// taken by value because the coroutine outlives the call that started it.
engine::Routine Advertisements::DelayedShow(F format, bool showLoading, Done show) {
    if (enableLoadingShow && (format != F::Interstitial || showLoading)) {
        VornCommonCanvas* ui = VornCommon::UI();
        VornCommonPopupLoading* popup = ui ? ui->PopupLoading.get() : nullptr;
        // In custom mode the built-in popup stays closed even if no custom action is set. The wait
        // below still applies.
        if (enableCustomLoadingShow) {
            if (popup && popup->actionCustomAdLoading) popup->actionCustomAdLoading();
        } else if (popup) {
            popup->ShowLoading(true, 20);
        }
        // Real time, so a game that has stopped its clock for the advert does not get stuck here.
        co_await engine::WaitForSecondsRealtime(timeLoadingShow);
    }
    show();
}

// Runs after the adapter's show call has returned. It clears the banner and MREC, then announces
// the show, so OnAdShow listeners find them already dealt with.
void Advertisements::AfterShowHanded(F format) {
    // Any format other than interstitial or rewarded falls through to the app-open setting.
    const bool hide = format == F::Interstitial ? hideBannerWhenShowInterstitial
                      : format == F::Rewarded   ? hideBannerWhenShowRewarded
                                                : hideBannerWhenShowAppOpen;
    if (hide) HideBanner();
    if (isShowingMrec) {
        if (format == F::AppOpen)
            HideMrecForAppOpen();
        else
            HideMrec();
    }
    OnAdShow.Invoke(format);
}

// Puts the loading wait between acceptance and the real show, then checks the adapter again, since
// its readiness was tested before the wait. Exactly one of show and refused is chosen.
void Advertisements::HandOver(F format, bool showLoading, ICustomAds& adapter,
                              std::function<void(ICustomAds&)> show, Done refused) {
    // Held as a Ref and not as a plain reference, because the adapter may be destroyed during the
    // wait; get() then returns null.
    engine::Ref<ICustomAds> ref(adapter);
    StartCoroutine(DelayedShow(format, showLoading, [this, ref, format, show = std::move(show),
                                                      refused = std::move(refused)] {
        ICustomAds* a = ref.get();
        if (!a || !AdapterReady(*a, format)) {
            // Expired, consumed or lost during the wait: settle instead of leaving the caller
            // behind the loading popup.
            HideLoading();
            Run(refused);
            return;
        }
        show(*a);
        AfterShowHanded(format);
    }));
}

// The common end of the interstitial requests, reached once the conditions have passed. Placement
// and time are stored at acceptance, before the wait, and they stay as they are if HandOver later
// refuses.
void Advertisements::AcceptInterstitial(ICustomAds& adapter, std::string_view placement,
                                        bool showLoading, std::function<void(ICustomAds&)> show,
                                        Done refused) {
    Debug("Interstitial loaded from " + adapter.ToString());
    // Stored before the hand-over, because the adapter's reports read this field to fill in their
    // placement.
    positionShowInterstitial = placement;
    timeShowInterstitial = Now();
    HandOver(F::Interstitial, showLoading, adapter, std::move(show), std::move(refused));
}

// ---- Interstitials ----

void Advertisements::ShowInterstitialWithPlacement(std::string_view placement, Done closed,
                                                   bool showLoading) {
    ICustomAds* adapter = UseOrder(interstitialAdvertisers, F::Interstitial);
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    // Tested only after the call-show record has gone out. A refusal runs closed at once, inside
    // this call, so the caller must be ready for it before the method returns.
    if (debugMode || !CanShowAds() || !allowShowAds || !CanShowInterstitial() || !adapter) {
        Run(closed);
        return;
    }
    // closed is passed twice: to the adapter for a real show, and as the refusal for an advert
    // lost during the wait. The placement is copied into a string because the view may be dead by
    // the time the lambda runs.
    AcceptInterstitial(*adapter, placement, showLoading,
                       [closed, p = std::string(placement)](ICustomAds& a) { a.ShowInterstitial(closed, p); },
                       closed);
}

// Same path as ShowInterstitialWithPlacement, but the adapter is not given the placement; it is
// only kept in positionShowInterstitial for the reports.
void Advertisements::ShowInterstitial(std::string_view position, Done closed, bool showLoading) {
    ICustomAds* adapter = UseOrder(interstitialAdvertisers, F::Interstitial);
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    if (debugMode || !CanShowAds() || !allowShowAds || !CanShowInterstitial() || !adapter) {
        Run(closed);
        return;
    }
    AcceptInterstitial(*adapter, position, showLoading,
                       [closed](ICustomAds& a) { a.ShowInterstitial(closed); }, closed);
}

void Advertisements::ShowInterstitial(std::string_view position, ClosedBy closed, bool showLoading) {
    ICustomAds* adapter = UseOrder(interstitialAdvertisers, F::Interstitial);
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    // This callback takes a text argument, so a refusal needs a value to pass. The same lambda
    // serves an immediate refusal and one after the wait.
    auto refuse = [closed] {
        if (closed) closed("Unknown");
    };
    if (debugMode || !CanShowAds() || !CanShowInterstitial() || !adapter) {
        refuse();
        return;
    }
    AcceptInterstitial(*adapter, position, showLoading,
                       [closed](ICustomAds& a) { a.ShowInterstitial(closed); }, refuse);
}

// Uses one callback for both outcomes, for callers that only need to go on afterwards.
void Advertisements::ShowInterstitialWithPlacement(SupportedAdvertisers network,
                                                   std::string_view placement, Done closed,
                                                   bool showLoading) {
    ShowInterstitialWithPlacement2(network, placement, closed, closed, showLoading);
}

// Asks the named network only: the waterfall is not used and there is no fallback. An unlisted
// network, a missing adapter and one that is not ready all end in the unavailable callback.
void Advertisements::ShowInterstitialWithPlacement2(SupportedAdvertisers network,
                                                    std::string_view placement,
                                                    Done InterstitialAvailableClosed,
                                                    Done InterstitialUnAvailableClosed,
                                                    bool showLoading) {
    Advertiser* advertiser = FirstOf(interstitialAdvertisers, network);
    ICustomAds* adapter = advertiser ? advertiser->advertiserScript.get() : nullptr;
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    const bool ready = adapter && adapter->IsInterstitialAvailable();
    Debug(engine::EnumToString(network) + (ready ? " is available" : " is NOT available"));
    if (debugMode || !CanShowAds() || !allowShowAds || !CanShowInterstitial() || !ready) {
        Run(InterstitialUnAvailableClosed);
        return;
    }
    AcceptInterstitial(*adapter, placement, showLoading,
                       [InterstitialAvailableClosed, p = std::string(placement)](ICustomAds& a) {
                           a.ShowInterstitial(InterstitialAvailableClosed, p);
                       },
                       InterstitialUnAvailableClosed);
}

// Leaves out CanShowInterstitial, but still goes through AcceptInterstitial and so renews
// timeShowInterstitial like any other accepted request.
void Advertisements::ShowInterstitialNoIntervalAndWithPlacement(SupportedAdvertisers network,
                                                                std::string_view position,
                                                                Done InterstitialAvailableClosed,
                                                                Done InterstitialUnAvailableClosed,
                                                                bool showLoading) {
    Advertiser* advertiser = FirstOf(interstitialAdvertisers, network);
    ICustomAds* adapter = advertiser ? advertiser->advertiserScript.get() : nullptr;
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    const bool ready = adapter && adapter->IsInterstitialAvailable();
    if (debugMode || !CanShowAds() || !allowShowAds || !ready) {
        Run(InterstitialUnAvailableClosed);
        return;
    }
    AcceptInterstitial(*adapter, position, showLoading,
                       [InterstitialAvailableClosed, p = std::string(position)](ICustomAds& a) {
                           a.ShowInterstitial(InterstitialAvailableClosed, p);
                       },
                       InterstitialUnAvailableClosed);
}

// Tests only debugMode, CanShowAds and the selection. allowShowAds and CanShowInterstitial do not
// hold back an interstitial at boot.
void Advertisements::ShowInterstitialWhenLoading(std::string_view position, Done closed,
                                                 bool showLoading) {
    ICustomAds* adapter = UseOrder(interstitialAdvertisers, F::Interstitial);
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    if (debugMode || !CanShowAds() || !adapter) {
        Run(closed);
        return;
    }
    AcceptInterstitial(*adapter, position, showLoading,
                       [closed](ICustomAds& a) { a.ShowInterstitial(closed); }, closed);
}

void Advertisements::ShowInterstitialWhenLoadingWithPlacement(Advertiser& advertiser,
                                                              std::string_view placement,
                                                              Done closed, bool showLoading) {
    ICustomAds* adapter = advertiser.advertiserScript.get();
    if (adapter) RaiseCallShow(F::Interstitial, *adapter);
    if (debugMode || !CanShowAds() || !adapter) {
        Run(closed);
        return;
    }
    const bool ready = adapter->IsInterstitialAvailable();
    Debug("Interstitial from " + adapter->ToString() + (ready ? " is available" : " is NOT available"));
    if (!ready) {
        // Falls back to the waterfall with the loading popup forced on. That call applies its full
        // set of conditions and sends a call-show record of its own, so this path can produce two.
        ShowInterstitial(placement, closed, true);
        return;
    }
    AcceptInterstitial(*adapter, placement, showLoading,
                       [closed, p = std::string(placement)](ICustomAds& a) { a.ShowInterstitial(closed, p); },
                       closed);
}

// ---- Rewarded ----

void Advertisements::AcceptRewarded(ICustomAds& adapter, std::string_view placement,
                                    std::function<void(ICustomAds&)> show) {
    Debug("Rewarded video loaded from " + adapter.ToString());
    positionShowRewarded = placement;
    timeShowRewarded = Now();
    // A rewarded advert that stopped being ready grants nothing: the caller is not waiting on a
    // callback that only a reward would run.
    HandOver(F::Rewarded, true, adapter, std::move(show), nullptr);
}

engine::Routine Advertisements::ShowToastLater() {
    // A short real-time delay, so the toast also appears while game time stands still.
    co_await engine::WaitForSecondsRealtime(0.02);
    VornCommonCanvas* ui = VornCommon::UI();
    engine::GameObject* toast = ui ? ui->goToastNoVideo.get() : nullptr;
    if (!toast) {
        engine::log::Warning(std::string("Ads: no toast object for \"") + kNoVideo + "\"");
        co_return;
    }
    // Switching off and on restarts a toast that is still visible from an earlier request.
    toast->SetActive(false);
    toast->SetActive(true);
    if (auto* view = toast->GetComponent<ToastView>())
        view->StartShow(kNoVideo);
    else
        engine::log::Info(kNoVideo);
}

void Advertisements::ShowRewardedVideoWithPlacement(Rewarded complete, std::string_view placement) {
    ICustomAds* adapter = UseOrder(rewardedAdvertisers, F::Rewarded);
    if (adapter) RaiseCallShow(F::Rewarded, *adapter);
    // Debug mode and an empty rewarded list both grant the reward without a video, so the flow
    // behind it can still be reached.
    if (debugMode || rewardedAdvertisers.empty()) {
        if (complete) complete(true);
        return;
    }
    // With adapters listed but none selected, the player gets a toast and complete is not run.
    // Callers must not block while waiting for it.
    if (!adapter) {
        StartCoroutine(ShowToastLater());
        return;
    }
    AcceptRewarded(*adapter, placement, [complete, p = std::string(placement)](ICustomAds& a) {
        a.ShowRewardVideo(complete, p);
    });
}

// Same rules as the version with placement: reward at once in debug mode or with no adapters
// listed, a toast when none is selected.
void Advertisements::ShowRewardedVideo(std::string_view position, Rewarded complete) {
    ICustomAds* adapter = UseOrder(rewardedAdvertisers, F::Rewarded);
    if (adapter) RaiseCallShow(F::Rewarded, *adapter);
    if (debugMode || rewardedAdvertisers.empty()) {
        if (complete) complete(true);
        return;
    }
    if (!adapter) {
        StartCoroutine(ShowToastLater());
        return;
    }
    AcceptRewarded(*adapter, position, [complete](ICustomAds& a) { a.ShowRewardVideo(complete); });
}

void Advertisements::ShowRewardedVideo(SupportedAdvertisers network, std::string_view position,
                                       Rewarded complete) {
    if (debugMode) {
        if (complete) complete(true);
        return;
    }
    Advertiser* advertiser = FirstOf(rewardedAdvertisers, network);
    ICustomAds* adapter = advertiser ? advertiser->advertiserScript.get() : nullptr;
    if (!adapter || !adapter->IsRewardVideoAvailable()) {
        Debug(engine::EnumToString(network) + " is NOT available");
        // Not ready means falling back to the waterfall, which may pick another network. Moving
        // complete is fine because this branch returns.
        ShowRewardedVideo(position, std::move(complete));
        return;
    }
    Debug(engine::EnumToString(network) + " is available");
    // Sent only once the network is known to be ready. The fallback above sends its own record, so
    // a request is not reported twice.
    RaiseCallShow(F::Rewarded, *adapter);
    AcceptRewarded(*adapter, position, [complete](ICustomAds& a) { a.ShowRewardVideo(complete); });
}

// ---- App open ----

void Advertisements::ShowAppOpenAd(std::string_view position) {
    ICustomAds* adapter = UseOrder(appOpenAdvertisers, F::AppOpen);
    if (adapter) RaiseCallShow(F::AppOpen, *adapter);
    if (debugMode || !CanShowAds() || !allowShowAds) return;
    // Stored before the adapter test, so a permitted request leaves its placement behind even when
    // no adapter was selected.
    positionShowAppOpen = position;
    if (!adapter) return;
    Debug("App Open Show from " + adapter->ToString());
    timeShowAppOpen = Now();
    // No refusal callback: if the advert is lost during the wait, HandOver just closes the popup.
    HandOver(F::AppOpen, true, *adapter, [](ICustomAds& a) { a.ShowAppOpenAd(); }, nullptr);
}

// Shows at once, without the loading wait. No time passes after the selection, so there is no
// second readiness check as in HandOver. The steps after the show are those of AfterShowHanded for
// app open.
void Advertisements::AcceptAppOpenNow(ICustomAds& adapter, std::string_view position, Done closed) {
    Debug("App Open Show from " + adapter.ToString());
    // Must come before the show call, since an adapter may report back before that call returns.
    positionShowAppOpen = position;
    timeShowAppOpen = Now();
    adapter.ShowAppOpenAd(std::move(closed));
    if (hideBannerWhenShowAppOpen) HideBanner();
    if (isShowingMrec) HideMrecForAppOpen();
    OnAdShow.Invoke(F::AppOpen);
}

// Leaves out only CanShowOpenAd; debugMode, CanShowAds and allowShowAds can still refuse, and
// closed then runs at once.
void Advertisements::ShowAppOpenAdWithNoConditions(std::string_view position, Done closed) {
    ICustomAds* adapter = UseOrder(appOpenAdvertisers, F::AppOpen);
    if (adapter) RaiseCallShow(F::AppOpen, *adapter);
    if (debugMode || !CanShowAds() || !allowShowAds || !adapter) {
        Run(closed);
        return;
    }
    AcceptAppOpenNow(*adapter, position, std::move(closed));
}

// The overload with a position shows immediately. The one that takes two callbacks waits for an
// advert instead.
void Advertisements::ShowAppOpenWhenLoading(std::string_view position, Done closed) {
    ShowAppOpenAdWithNoConditions(position, std::move(closed));
}

// Adds CanShowOpenAd to the tests of ShowAppOpenAdWithNoConditions; an accepted request runs the
// same way.
void Advertisements::ShowAppOpenAdWithConditions(std::string_view position, Done closed) {
    ICustomAds* adapter = UseOrder(appOpenAdvertisers, F::AppOpen);
    if (adapter) RaiseCallShow(F::AppOpen, *adapter);
    if (debugMode || !CanShowAds() || !allowShowAds || !CanShowOpenAd() || !adapter) {
        Run(closed);
        return;
    }
    AcceptAppOpenNow(*adapter, position, std::move(closed));
}

// Acts on the return to the app, not on leaving it. Availability is tested first, so a return with
// no advert ready does not send a call-show record.
void Advertisements::OnApplicationPause(bool paused) {
    if (paused) return;
    if (disableAutoShowAppOpenWhenAppPause || !allowShowAppOpenWhenAppPause) return;
    if (!CanShowAds() || !allowShowAds || !CanShowOpenAd() || !IsAppOpenAvailable()) return;
    ShowAppOpenAd("resume|||");
}

// ---- Boot-time waits ----

engine::Routine Advertisements::WaitAppOpenWhenLoading(Done completed, Done fail) {
    // Polls about every 0.1 seconds and checks at least once, even with a limit of zero. With a
    // limit of 0.25 the counter reads 0.1, 0.2 and 0.3, so the third poll is the last. The counter
    // is a member that is not reset here, so a second wait goes on from the earlier total.
    do {
        co_await engine::WaitForSeconds(0.1);
        tickWaitOpenAdWhenLoading += 0.1f;
        if (!isShowedAppOpenWhenLoading && IsAppOpenAvailable()) {
            // Set before the callback, so another wait that is still running stops. This method
            // does not show the advert: completed tells the caller that one is ready.
            isShowedAppOpenWhenLoading = true;
            Run(completed);
            co_return;
        }
    } while (tickWaitOpenAdWhenLoading < intervalAppOpenFromStart && !isShowedAppOpenWhenLoading);
    // Reached when time runs out, and also when the flag was already set by another wait.
    Run(fail);
}

void Advertisements::ShowAppOpenWhenLoading(Done completed, Done fail) {
    StartCoroutine(WaitAppOpenWhenLoading(std::move(completed), std::move(fail)));
}

engine::Routine Advertisements::WaitInterWhenLoading(Done completed) {
    // Works like the app-open wait but shows the advert itself. Its counter and flag are shared
    // with WaitInterWhenLoadingFrom, so two waits running together use up the time twice as fast.
    do {
        co_await engine::WaitForSeconds(0.1);
        tickWaitInterWhenLoading += 0.1f;
        if (!isShowedInterWhenLoading && IsInterstitialAvailable()) {
            isShowedInterWhenLoading = true;
            ShowInterstitialWhenLoading(kBootPlacement, completed, true);
            co_return;
        }
    } while (tickWaitInterWhenLoading < intervalInterstitialFromStart && !isShowedInterWhenLoading);
    // Time running out ends in the same callback as a closed advert, so booting goes on either
    // way.
    Run(completed);
}

void Advertisements::ShowInterstitialWhenLoading(Done completed) {
    StartCoroutine(WaitInterWhenLoading(std::move(completed)));
}

engine::Routine Advertisements::WaitInterWhenLoadingFrom(SupportedAdvertisers network,
                                                         Done completed, Done fail) {
    do {
        co_await engine::WaitForSeconds(0.1);
        tickWaitInterWhenLoading += 0.1f;
        // Waits for one network, not for the waterfall. The entry is dereferenced only when ready
        // is true.
        if (auto [advertiser, ready] = IsInterstitialAvailable(network);
            !isShowedInterWhenLoading && ready) {
            isShowedInterWhenLoading = true;
            // No loading popup is requested here, so a ready advert is handed over without the
            // wait. completed belongs to the show; fail below is kept for the case where none was
            // started.
            ShowInterstitialWhenLoadingWithPlacement(*advertiser, kBootPlacement, completed, false);
            co_return;
        }
    } while (tickWaitInterWhenLoading < intervalInterstitialFromStart && !isShowedInterWhenLoading);
    Run(fail);
}

// Only starts the wait and returns. Both callbacks move into the coroutine, which keeps them alive
// while it polls.
void Advertisements::ShowInterstitialWhenLoadingWithPlacementAndSupportedAdvertisers(
    SupportedAdvertisers network, Done completed, Done fail) {
    StartCoroutine(WaitInterWhenLoadingFrom(network, std::move(completed), std::move(fail)));
}

}  // namespace VornToolKit
