/*
 * Carries out the SDK's start-up, settings and full-screen adverts on top of the state in
 * detail::run(). A full-screen unit goes from loading to ready to shown, and each step is driven
 * by callbacks that the simulated network runs later. Load asks for an outcome and stores the
 * advert's info, Show uses up the ready advert and hands a set of event handlers to
 * PresentFullScreen. Initialization has to finish with a valid key first, or each load is refused.
 */
#include "sdk/applovin/MaxSdk.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "sdk/adsim/Presentation.h"
#include "sdk/applovin/MaxRun.h"
#include "sdk/standin/Secret.h"
#include "sdk/standin/Seeded.h"

namespace sdk::applovin {

using detail::FullScreenUnit;
using detail::Raise;
using detail::Trace;

namespace {

// Real MAX keys are 86 letters, digits, '-' and '_'.
bool IsSdkKey(const std::string& key) {
    // The parameter is unsigned char because std::isalnum is undefined for negative values, which
    // a plain char outside ASCII can have.
    return key.size() == 86 && std::all_of(key.begin(), key.end(), [](unsigned char c) {
               return std::isalnum(c) || c == '-' || c == '_';
           });
}

ErrorInfo MakeError(const adsim::ErrorProfile& e) {
    ErrorInfo error;
    error.Code = static_cast<ErrorCode>(e.code);
    error.Message = e.message;
    error.MediatedNetworkErrorCode = e.code;
    error.MediatedNetworkErrorMessage = e.message;
    return error;
}

// Returns a reference into the Run, so handlers added later are seen by callbacks that already
// hold it. Formats other than rewarded and app open get the interstitial events.
FullScreenCallbacks& Events(adsim::Format format) {
    detail::Run& r = detail::run();
    return format == adsim::Format::Rewarded ? r.rewarded : format == adsim::Format::AppOpen ? r.appOpen : r.interstitial;
}

std::vector<engine::trace::Field> Fields(adsim::Format format, const std::string& unit,
                                         std::vector<engine::trace::Field> more = {}) {
    more.insert(more.begin(), {{"format", std::string(detail::FormatCode(format))}, {"unit", unit}});
    return more;
}

// Either ends in one loaded or load-failed event, or is ignored with only a trace. Even a refusal
// arrives through After, so no event is raised before Load returns.
void Load(adsim::Format format, const std::string& unit) {
    detail::Run& r = detail::run();
    // The key pairs format and unit, so one unit id used for two formats has two separate states.
    // The entry is created on first use.
    FullScreenUnit& u = r.fullScreen[{format, unit}];
    Trace("load", Fields(format, unit));
    // The traced flag tells the two cases apart: true means an advert is already waiting, false
    // that a load is still running.
    if (u.loading || u.ready) return Trace("load_ignored", Fields(format, unit, {{"ready", u.ready}}));
    const std::optional<adsim::ErrorProfile> refused = detail::Refusal(unit);
    const adsim::LoadOutcome outcome = refused ? adsim::LoadOutcome{} : r.network.NextLoad(format);
    u.loading = true;
    r.network.After(refused ? 0.05 : outcome.latency, [&r, format, unit, refused, outcome] {
        FullScreenUnit& u = r.fullScreen[{format, unit}];
        // Cleared before the outcome is looked at, so after a failure the app can call Load again,
        // even from its load-failed handler.
        u.loading = false;
        FullScreenCallbacks& events = Events(format);
        if (const auto failure = detail::LoadFailure(refused, outcome)) {
            const ErrorInfo error = MakeError(*failure);
            Trace("load_failed", Fields(format, unit, {{"code", std::int64_t{static_cast<int>(error.Code)}},
                                                      {"message", error.Message}}));
            return Raise(events.OnAdLoadFailedEvent, unit, error);
        }
        u.ready = true;
        // Starting from an empty AdInfo drops the placement left by the previous show of this
        // unit.
        u.info = AdInfo{};
        u.info.AdUnitIdentifier = unit;
        u.info.AdFormat = detail::FormatCode(format);
        u.info.NetworkName = outcome.adSource;
        u.info.NetworkPlacement = unit;
        u.info.CreativeIdentifier = standin::SeededHex(r.network.Draw(), "max_creative", 12);
        u.info.CountryCode = r.network.profile().country;
        Trace("loaded", Fields(format, unit, {{"network", outcome.adSource}}));
        Raise(events.OnAdLoadedEvent, unit, u.info);
    });
}

// Uses find instead of the index operator, so asking about an unknown unit does not create an
// entry.
bool IsReady(adsim::Format format, const std::string& unit) {
    const detail::Run& r = detail::run();
    auto it = r.fullScreen.find({format, unit});
    return it != r.fullScreen.end() && it->second.ready;
}

// Without a ready advert, this reports a display failure; otherwise it builds the handlers that
// trace each step and then raise the matching SDK event.
void Show(adsim::Format format, const std::string& unit, const std::string& placement) {
    detail::Run& r = detail::run();
    FullScreenUnit& u = r.fullScreen[{format, unit}];
    Trace("show", Fields(format, unit, {{"placement", placement}}));
    FullScreenCallbacks& events = Events(format);
    if (!u.ready) {
        engine::log::Warning("applovin: show of a " + std::string(detail::FormatCode(format)) +
                             " advert that is not ready");
        const ErrorInfo error = MakeError({-24, "The ad is not ready."});
        // Copied because the unit's info may be replaced by a new load before the failure is
        // delivered.
        AdInfo info = u.info;
        r.network.After(0, [&events, unit, error, info] {
            Trace("display_failed", {{"unit", unit}, {"code", std::int64_t{-24}}});
            Raise(events.OnAdDisplayFailedEvent, unit, error, info);
        });
        return;
    }
    // One load pays for one show. The flag falls before the outcome is known, so a show that fails
    // also uses up the advert, and a second Show gets -24. It also lets the app load the next
    // advert while this one is on screen.
    u.ready = false;
    u.info.Placement = placement;
    // The handlers share this copy. It is separate from u.info, so a load finishing during the
    // show cannot change what the current advert reports.
    auto info = std::make_shared<AdInfo>(u.info);
    adsim::FullScreenEvents e;
    // Holding `events` by reference works because the callbacks are declared before the network in
    // Run, so they are destroyed after it.
    e.failedToShow = [&events, unit, info, format](const adsim::ErrorProfile& p) {
        const ErrorInfo error = MakeError(p);
        Trace("display_failed", Fields(format, unit, {{"code", std::int64_t{p.code}}, {"message", p.message}}));
        Raise(events.OnAdDisplayFailedEvent, unit, error, *info);
    };
    e.displayed = [&events, unit, info, format] {
        Trace("displayed", Fields(format, unit, {{"placement", info->Placement}}));
        Raise(events.OnAdDisplayedEvent, unit, *info);
    };
    e.paid = [&r, &events, unit, info, format](double revenue) {
        // Written to the shared info, so clicked, reward and hidden events that follow carry the
        // revenue too, while the displayed event went out before it was set.
        info->Revenue = revenue;
        info->RevenuePrecision = r.network.profile().format(format).precision;
        Trace("revenue_paid", Fields(format, unit, {{"revenue", revenue},
                                                    {"precision", info->RevenuePrecision},
                                                    {"network", info->NetworkName},
                                                    {"placement", info->Placement}}));
        Raise(events.OnAdRevenuePaidEvent, unit, *info);
    };
    e.clicked = [&events, unit, info, format] {
        Trace("clicked", Fields(format, unit));
        Raise(events.OnAdClickedEvent, unit, *info);
    };
    // PresentFullScreen calls this only for a rewarded advert watched to its end, and twice if the
    // script step repeats callbacks; each call then raises its own reward event.
    e.rewarded = [&events, unit, info, format] {
        const Reward reward;
        Trace("reward", Fields(format, unit, {{"label", reward.Label}, {"amount", std::int64_t{reward.Amount}}}));
        Raise(events.OnAdReceivedRewardEvent, unit, reward, *info);
    };
    e.closed = [&events, unit, info, format] {
        Trace("hidden", Fields(format, unit));
        Raise(events.OnAdHiddenEvent, unit, *info);
    };
    adsim::PresentFullScreen(r.network, format, "AppLovin MAX", std::move(e));
}

}  // namespace

// Has to come before InitializeSdk to count, as validity is judged there on the key held at that
// moment.
void MaxSdk::SetSdkKey(const std::string& sdkKey) {
    detail::run().sdkKey = sdkKey;
    Trace("setSdkKey", {{"sdk_key", standin::Masked(sdkKey)}});
}

void MaxSdk::InitializeSdk() {
    detail::Run& r = detail::run();
    Trace("initialize", {{"sdk_key", standin::Masked(r.sdkKey)}});
    // The flag is not reset after a failed start, so the first call decides: setting a proper key
    // and calling again starts nothing.
    if (r.initializing) return;
    r.initializing = true;
    const bool valid = IsSdkKey(r.sdkKey);
    if (!valid) engine::log::Error("applovin: the SDK key is missing or malformed; the SDK does not start");
    // Only the verdict is captured, so a key changed during the latency has no effect on the
    // result.
    r.network.After(r.network.profile().initLatency, [&r, valid] {
        // The configuration is filled before the event goes out, so handlers get the final values;
        // GetSdkConfiguration returns the defaults until then. The event is raised after a failed
        // start as well, so handlers must look at IsSuccessfullyInitialized.
        r.configuration.IsSuccessfullyInitialized = valid;
        r.configuration.CountryCode = r.network.profile().country;
        // Only the exact region "EEA" makes the consent dialog apply; "US" and "other" do not.
        r.configuration.ConsentDialogState = r.network.profile().consent.region == "EEA"
                                                 ? ConsentDialogState::Applies
                                                 : ConsentDialogState::DoesNotApply;
        r.initializedDone = valid;
        Trace("initialized", {{"success", valid}, {"country", r.configuration.CountryCode}});
        Raise(r.initialized, r.configuration);
    });
}

bool MaxSdk::IsInitialized() { return detail::run().initializedDone; }
SdkConfiguration MaxSdk::GetSdkConfiguration() { return detail::run().configuration; }

void MaxSdk::SetVerboseLogging(bool enabled) {
    detail::run().verbose = enabled;
    Trace("setVerboseLogging", {{"enabled", enabled}});
}

void MaxSdk::SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) {
    std::string list;
    // The separator goes in front of each id but the first, so "a" and "b" give "a,b" and no ids
    // give an empty string.
    for (const auto& id : ids) list += (list.empty() ? "" : ",") + id;
    Trace("setTestDeviceAdvertisingIdentifiers", {{"ids", list}});
}

void MaxSdk::SetCreativeDebuggerEnabled(bool enabled) {
    detail::run().creativeDebugger = enabled;
    Trace("setCreativeDebuggerEnabled", {{"enabled", enabled}});
}

void MaxSdk::ShowMediationDebugger() { Trace("showMediationDebugger"); }

void MaxSdk::SetInvokeEventsOnMainThread(bool mainThread) {
    detail::run().network.SetMainThread(mainThread);
    Trace("setInvokeEventsOnMainThread", {{"main_thread", mainThread}});
}

// The three privacy flags are stored for their getters and traced; Load and Show do not read them.
void MaxSdk::SetHasUserConsent(bool v) {
    detail::run().hasUserConsent = v;
    Trace("setHasUserConsent", {{"value", v}});
}
bool MaxSdk::HasUserConsent() { return detail::run().hasUserConsent; }
void MaxSdk::SetIsAgeRestrictedUser(bool v) {
    detail::run().ageRestricted = v;
    Trace("setIsAgeRestrictedUser", {{"value", v}});
}
bool MaxSdk::IsAgeRestrictedUser() { return detail::run().ageRestricted; }
void MaxSdk::SetDoNotSell(bool v) {
    detail::run().doNotSell = v;
    Trace("setDoNotSell", {{"value", v}});
}
bool MaxSdk::IsDoNotSell() { return detail::run().doNotSell; }

void MaxSdk::LoadInterstitial(const std::string& u) { Load(adsim::Format::Interstitial, u); }
bool MaxSdk::IsInterstitialReady(const std::string& u) { return IsReady(adsim::Format::Interstitial, u); }
void MaxSdk::ShowInterstitial(const std::string& u, const std::string& p) { Show(adsim::Format::Interstitial, u, p); }
void MaxSdk::LoadRewardedAd(const std::string& u) { Load(adsim::Format::Rewarded, u); }
bool MaxSdk::IsRewardedAdReady(const std::string& u) { return IsReady(adsim::Format::Rewarded, u); }
void MaxSdk::ShowRewardedAd(const std::string& u, const std::string& p) { Show(adsim::Format::Rewarded, u, p); }
void MaxSdk::LoadAppOpenAd(const std::string& u) { Load(adsim::Format::AppOpen, u); }
bool MaxSdk::IsAppOpenAdReady(const std::string& u) { return IsReady(adsim::Format::AppOpen, u); }
void MaxSdk::ShowAppOpenAd(const std::string& u, const std::string& p) { Show(adsim::Format::AppOpen, u, p); }

bool MaxSdkUtils::IsTablet() {
    // The shorter side is used, so turning the device does not change the answer. 1600 x 2560 at
    // 320 dpi has density 2 and 800 dp, a tablet; 1080 x 2400 at 480 dpi has density 3 and 360 dp,
    // a phone.
    return std::min(engine::Screen::width(), engine::Screen::height()) / GetScreenDensity() >= 600;
}

float MaxSdkUtils::GetScreenDensity() {
    const float dpi = engine::Screen::dpi();
    // 160 dpi is Android's baseline, where one dp is one pixel. An unknown dpi of 0 counts as
    // density 1, which also keeps IsTablet from dividing by zero.
    return dpi > 0 ? dpi / 160.f : 1.f;
}

}  // namespace sdk::applovin
