// The handlers adapters and views report to: complete the record with the placement of the
// current request of its format, count into the level-play record and republish.
#include "engine/core/Log.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornLevelTracking.h"
#include "toolkit/common/VornCommon.h"

namespace VornToolKit {

// Adapter reports arrive here by value, are completed and go straight out again as events, so a
// handler can write to its own copy. For interstitial, rewarded, app-open and native adverts the
// placement comes from the positionShow field of that format, which the request stored earlier.
// Handlers that end or fail a full-screen show also call BannerReshow and publish OnAdHide, which
// undoes what the request did when it handed the advert over. CountOnLevel lets a handler change
// the current level record in place, and the revenue handler also passes the payment to analytics
// and VornAdjust.
template <class F>
void Advertisements::CountOnLevel(F add) const {
    // Either the tracker or its level record may be absent. The count is then dropped, not kept
    // for a later level.
    VornLevelTracking* tracking = VornLevelTracking::Instance();
    if (tracking && tracking->eventLevelPlay) add(*tracking->eventLevelPlay);
}

// Overwrites the placement in the caller's record before publishing, so whatever the adapter put
// there is replaced.
void Advertisements::Emit(const AdEvent& event, AdEventData& data, const std::string& placement) const {
    data.AdPlacement = placement;
    event.Invoke(data);
}

// Closes the popup that DelayedShow opens. It copes with a missing canvas or popup, so handlers
// can call it whether or not a popup was ever shown.
void Advertisements::HideLoading() {
    if (VornCommonCanvas* ui = VornCommon::UI(); ui && ui->PopupLoading) ui->PopupLoading->HideLoading();
}

// Keeps at most the first 90 bytes: a message of 120 bytes loses its last 30, one of 40 comes back
// whole. Empty input gives a fixed text, so the result is never empty.
std::string Advertisements::ConvertErrorMessage(std::string_view message) {
    if (message.empty()) return "Value of ErrorMessage is null";
    return std::string(message.substr(0, 90));
}

// ---- Interstitial ----
void Advertisements::HandleInterstitialCallLoad(AdEventData d) { Emit(OnInterCallLoad, d, positionShowInterstitial); }
void Advertisements::HandleInterstitialRequest(AdEventData d) { Emit(OnInterRequest, d, positionShowInterstitial); }
void Advertisements::HandleInterstitialLoaded(AdEventData d) { Emit(OnInterLoaded, d, positionShowInterstitial); }
void Advertisements::HandleInterstitialLoadFailed(AdEventData d) { Emit(OnInterLoadFailed, d, positionShowInterstitial); }
void Advertisements::HandleInterstitialClicked(AdEventData d) { Emit(OnInterClicked, d, positionShowInterstitial); }
void Advertisements::HandleInterstitialCallShow(AdEventData d) { Emit(OnInterCallShow, d, positionShowInterstitial); }
void Advertisements::HandleInterstitialPaid(AdEventData d) { d.AdPlacement = positionShowInterstitial; }

// The interstitial is counted when it opens, while rewarded and app-open adverts are counted when
// they close. The count comes before the event, so a subscriber to OnInterOpen already sees the
// raised number.
void Advertisements::HandleInterstitialOpen(AdEventData d) {
    d.AdPlacement = positionShowInterstitial;
    CountOnLevel([](LevelEvent& e) { e.interShow += 1; });
    if (auto* analytics = VornAnalytics::Instance()) analytics->CampaignAdInterView();
    OnInterOpen.Invoke(d);
    HideLoading();
}

// OnAdHide is published on failure too, so that a listener which reacted to OnAdShow is released
// although no advert ran. The loading popup is closed here because no open report can be relied on
// to close it.
void Advertisements::HandleInterstitialShowFailed(AdEventData d) {
    d.AdPlacement = positionShowInterstitial;
    BannerReshow();
    OnInterShowFailed.Invoke(d);
    OnAdHide.Invoke(SupportedAdTypes::Interstitial);
    HideLoading();
}

// Leaves the loading popup alone, since the open handler has already closed it. The banner call
// comes before both events, so subscribers run after it.
void Advertisements::HandleInterstitialClosed(AdEventData d) {
    d.AdPlacement = positionShowInterstitial;
    BannerReshow();
    OnInterClosed.Invoke(d);
    OnAdHide.Invoke(SupportedAdTypes::Interstitial);
}

// ---- Rewarded ----
void Advertisements::HandleRewardedCallLoad(AdEventData d) { Emit(OnRewardedCallLoad, d, positionShowRewarded); }
void Advertisements::HandleRewardedRequest(AdEventData d) { Emit(OnRewardedRequest, d, positionShowRewarded); }
void Advertisements::HandleRewardedLoaded(AdEventData d) { Emit(OnRewardedLoaded, d, positionShowRewarded); }
void Advertisements::HandleRewardedLoadFailed(AdEventData d) { Emit(OnRewardedLoadFailed, d, positionShowRewarded); }
void Advertisements::HandleRewardedClicked(AdEventData d) { Emit(OnRewardedClicked, d, positionShowRewarded); }
void Advertisements::HandleRewardedRecieve(AdEventData d) { Emit(OnRewardedRecieve, d, positionShowRewarded); }
void Advertisements::HandleRewardedCallShow(AdEventData d) { Emit(OnRewardedCallShow, d, positionShowRewarded); }
void Advertisements::HandleRewardedPaid(AdEventData d) { d.AdPlacement = positionShowRewarded; }

// Opening only publishes and closes the popup. The level record is not touched until the video
// closes.
void Advertisements::HandleRewardedOpen(AdEventData d) {
    Emit(OnRewardedOpen, d, positionShowRewarded);
    HideLoading();
}

// Here the popup closes before OnAdHide goes out, so a listener that opens its own screen on that
// event does not find the loading popup over it.
void Advertisements::HandleRewardShowFailed(AdEventData d) {
    d.AdPlacement = positionShowRewarded;
    BannerReshow();
    OnRewardedShowFailed.Invoke(d);
    HideLoading();
    OnAdHide.Invoke(SupportedAdTypes::Rewarded);
}

// videoReward rises on each close report, not on the reward report: HandleRewardedRecieve leaves
// the counter alone. A video closed without a reward therefore still adds one.
void Advertisements::HandleRewardedClosed(AdEventData d) {
    d.AdPlacement = positionShowRewarded;
    CountOnLevel([](LevelEvent& e) { e.videoReward += 1; });
    if (auto* analytics = VornAnalytics::Instance()) analytics->CampaignAdVideoView();
    BannerReshow();
    OnRewardedClosed.Invoke(d);
    OnAdHide.Invoke(SupportedAdTypes::Rewarded);
}

// ---- App open ----
void Advertisements::HandleAppOpenCallLoad(AdEventData d) {
    Emit(OnAppOpenCallLoad, d, positionShowAppOpen);
    HideLoading();
}
// The loading popup is one object shared by the formats, so closing it here does not depend on
// which request opened it.
void Advertisements::HandleAppOpenRequest(AdEventData d) {
    Emit(OnAppOpenRequest, d, positionShowAppOpen);
    HideLoading();
}
void Advertisements::HandleAppOpenLoaded(AdEventData d) { Emit(OnAppOpenLoaded, d, positionShowAppOpen); }
void Advertisements::HandleAppOpenLoadFailed(AdEventData d) { Emit(OnAppOpenLoadFailed, d, positionShowAppOpen); }
void Advertisements::HandleAppOpenClicked(AdEventData d) { Emit(OnAppOpenClicked, d, positionShowAppOpen); }
void Advertisements::HandleAppOpenCallShow(AdEventData d) { Emit(OnAppOpenCallShow, d, positionShowAppOpen); }
void Advertisements::HandleAppOpenPaid(AdEventData d) { d.AdPlacement = positionShowAppOpen; }

void Advertisements::HandleAppOpenOpen(AdEventData d) {
    Emit(OnAppOpenOpen, d, positionShowAppOpen);
    HideLoading();
}

// OnAdHide goes out before the format's own failure event, the reverse of the interstitial and
// rewarded handlers. Keep this in mind for a listener that subscribes to both.
void Advertisements::HandleAppOpenShowFailed(AdEventData d) {
    d.AdPlacement = positionShowAppOpen;
    BannerReshow();
    HideLoading();
    OnAdHide.Invoke(SupportedAdTypes::AppOpen);
    OnAppOpenShowFailed.Invoke(d);
}

// aoaShow is raised on closing, so an advert that failed to show is not counted. The order after
// that matches the other close handlers: banner, own event, OnAdHide.
void Advertisements::HandleAppOpenClosed(AdEventData d) {
    d.AdPlacement = positionShowAppOpen;
    CountOnLevel([](LevelEvent& e) { e.aoaShow += 1; });
    BannerReshow();
    OnAppOpenClosed.Invoke(d);
    OnAdHide.Invoke(SupportedAdTypes::AppOpen);
}

// ---- Banner: the placement stays as the adapter set it ----
void Advertisements::HandleBannerCallLoad(AdEventData d) { OnBannerCallLoad.Invoke(d); }
void Advertisements::HandleBannerRequest(AdEventData d) { OnBannerRequest.Invoke(d); }
void Advertisements::HandleBannerLoadFailed(AdEventData d) { OnBannerLoadFailed.Invoke(d); }
void Advertisements::HandleBannerClicked(AdEventData d) { OnBannerClicked.Invoke(d); }
void Advertisements::HandleBannerOpen(AdEventData d) { OnBannerOpen.Invoke(d); }
void Advertisements::HandleBannerPaid(AdEventData) {}
// bannerShow counts loads, not openings: a banner that reports three loads adds three, even if it
// was opened once.
void Advertisements::HandleBannerLoaded(AdEventData d) {
    CountOnLevel([](LevelEvent& e) { e.bannerShow += 1; });
    OnBannerLoaded.Invoke(d);
}

// ---- MREC ----
void Advertisements::HandleMrecCreate(AdEventData d) { OnMrecCreate.Invoke(d); }
// MREC records pass through like banner ones, with the placement left as it came in.
void Advertisements::HandleMrecLoad(AdEventData d) { OnMrecLoad.Invoke(d); }
void Advertisements::HandleMrecLoadFailed(AdEventData d) { OnMrecLoadFailed.Invoke(d); }
void Advertisements::HandleMrecClicked(AdEventData d) { OnMrecClicked.Invoke(d); }
void Advertisements::HandleMrecPaid(AdEventData d) { OnMrecPaid.Invoke(d); }
void Advertisements::HandleMrecOpened(AdEventData d) { OnMrecOpened.Invoke(d); }
void Advertisements::HandleMrecClosed(AdEventData d) { OnMrecClosed.Invoke(d); }
// As with banners, a finished load is what counts as a show in the level record.
void Advertisements::HandleMrecLoaded(AdEventData d) {
    CountOnLevel([](LevelEvent& e) { e.mrecShow += 1; });
    OnMrecLoaded.Invoke(d);
}

// ---- Native ----
void Advertisements::HandleNativeCallLoad(AdEventData d) { Emit(OnNativeCallLoad, d, positionShowNativeAd); }
void Advertisements::HandleNativeRequest(AdEventData d) { Emit(OnNativenRequest, d, positionShowNativeAd); }
void Advertisements::HandleNativeLoaded(AdEventData d) { Emit(OnNativeLoaded, d, positionShowNativeAd); }
void Advertisements::HandleNativeOpen(AdEventData d) { Emit(OnNativeOpen, d, positionShowNativeAd); }
void Advertisements::HandleNativeAdLoadFailed(AdEventData d) { Emit(OnNativeLoadFailed, d, positionShowNativeAd); }
void Advertisements::HandleNativeAdCallShow(AdEventData d) { Emit(OnNativeCallShow, d, positionShowNativeAd); }
void Advertisements::HandleNativeClicked(AdEventData d) { Emit(OnNativeClicked, d, positionShowNativeAd); }
// Takes no record and publishes an event without arguments. nativeShow is raised here and not in
// HandleNativeOpen, so a view that wants to be counted has to report through this method.
void Advertisements::HandNativeShowing() {
    CountOnLevel([](LevelEvent& e) { e.nativeShow += 1; });
    OnNativeShowing.Invoke();
}

// ---- Revenue ----
void Advertisements::HandlePaidEvent(SupportedAdvertisers network, SupportedAdTypes format,
                                     const AdPaidData& paid) {
    // The receivers below take text, so both enum values are converted once and shared.
    const std::string networkName = engine::EnumToString(network);
    const std::string formatName = engine::EnumToString(format);
    // Published before the level total is raised, so a subscriber that reads revenueInLevel sees
    // the sum without this payment.
    OnPaid.Invoke(networkName, formatName, paid);
    // Adds the bare number: payments of 0.02 and 0.01 raise the total by 0.03. The currency code
    // plays no part in the sum and is only passed on below.
    CountOnLevel([&](LevelEvent& e) { e.revenueInLevel += paid.Value; });
    if (auto* analytics = VornAnalytics::Instance())
        analytics->LogAdImpression(networkName, formatName, paid.Mediation, paid.AdUnit, paid.Value,
                                   0, paid.CurrencyCode);
    // Analytics and VornAdjust are tested separately, so the absence of one does not keep the
    // payment from the other.
    if (auto* adjust = VornAdjust::instance.get())
        adjust->LogRevenue(networkName, paid.Mediation, formatName, paid.Value, paid.CurrencyCode,
                           paid.AdUnit);
}

}  // namespace VornToolKit
