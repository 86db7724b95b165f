/*
 * Subscribes to the ad layer's events and passes each record to VornAnalytics under the kind of
 * its format. Forward covers the plain cases, while the reward-received event has a handler of its
 * own because a hook must run first. ReportPaidImpression is separate and is called directly with
 * the revenue record.
 */
#include "toolkit/ads/AdEventBridge.h"

#include "engine/core/Log.h"
#include "engine/text/Format.h"
#include "toolkit/analytics/VornAnalytics.h"

namespace VornToolKit {
namespace {

// The instance is looked up for each event, so the bridge may be installed before analytics
// exists; records arriving while there is none are dropped.
void Report(AdsTrackingEvent kind, const AdEventData& data) {
    if (auto* analytics = VornAnalytics::Instance()) analytics->ADSEvent(kind, data);
}

// The handler copies only the kind and receives the record when the event fires, so the temporary
// list of event pointers need not outlive this call.
void Forward(std::initializer_list<AdEvent*> events, AdsTrackingEvent kind) {
    for (AdEvent* event : events) event->Add([kind](const AdEventData& d) { Report(kind, d); });
}

}  // namespace

// Install once per Advertisements object: handlers add up, so a second call would report each
// event twice.
void InstallAdEventBridge(Advertisements& a, const AdEventBridgeOptions& options) {
    using K = AdsTrackingEvent;
    Forward({&a.OnBannerCallLoad, &a.OnBannerRequest, &a.OnBannerLoaded, &a.OnBannerLoadFailed,
             &a.OnBannerCallShow, &a.OnBannerFailed, &a.OnBannerClicked, &a.OnBannerOpen,
             &a.OnBannerPaid, &a.OnBannerShow, &a.OnBannerHide},
            K::ad_banner);
    Forward({&a.OnInterCallLoad, &a.OnInterRequest, &a.OnInterLoaded, &a.OnInterLoadFailed,
             &a.OnInterCallShow, &a.OnInterOpen, &a.OnInterShowFailed, &a.OnInterClicked,
             &a.OnInterClosed, &a.OnInterPaid},
            K::ad_inter);
    Forward({&a.OnRewardedCallLoad, &a.OnRewardedRequest, &a.OnRewardedLoaded,
             &a.OnRewardedLoadFailed, &a.OnRewardedCallShow, &a.OnRewardedOpen,
             &a.OnRewardedShowFailed, &a.OnRewardedClicked, &a.OnRewardedClosed, &a.OnRewardedPaid},
            K::ad_reward);
    // The hook is copied into the handler because options may be a temporary, as the default
    // argument is. It runs before the report, so whatever it changes is in place when analytics is
    // called.
    a.OnRewardedRecieve.Add([before = options.beforeRewardReceived](const AdEventData& d) {
        if (before) before();
        Report(K::ad_reward, d);
    });
    Forward({&a.OnAppOpenCallLoad, &a.OnAppOpenRequest, &a.OnAppOpenLoaded, &a.OnAppOpenLoadFailed,
             &a.OnAppOpenCallShow, &a.OnAppOpenOpen, &a.OnAppOpenShowFailed, &a.OnAppOpenClicked,
             &a.OnAppOpenClosed, &a.OnAppOpenPaid},
            K::ad_open);
    Forward({&a.OnNativeCallLoad, &a.OnNativenRequest, &a.OnNativeLoaded, &a.OnNativeLoadFailed,
             &a.OnNativeCallShow, &a.OnNativeOpen, &a.OnNativeShowFailed, &a.OnNativeClicked},
            K::ad_native);
    if (options.includeMrec)
        Forward({&a.OnMrecCreate, &a.OnMrecLoad, &a.OnMrecLoaded, &a.OnMrecLoadFailed,
                 &a.OnMrecClicked, &a.OnMrecPaid, &a.OnMrecOpened, &a.OnMrecClosed},
                K::ad_mrec);
}

void ReportPaidImpression(const std::string& platform, const std::string& format, const AdPaidData& paid) {
    // Logged before the analytics lookup, so the line appears even when no instance exists.
    engine::log::Info(engine::text::Format("==> Paid Event {0} {1} {2}", platform, format, paid.MicroValue));
    if (auto* analytics = VornAnalytics::Instance())
        analytics->LogAdImpression(platform, format, paid.Mediation, paid.AdUnit, paid.Value,
                                   paid.MicroValue, paid.CurrencyCode);
}

}  // namespace VornToolKit
