/*
 * Passes named events and advert revenue to the Adjust SDK and feeds it the deep links the app
 * receives. Initialize copies the settings record into the singleton and starts the SDK; until it
 * has found an enabled record, EnableAdjust keeps its default of off and reports are dropped.
 * Named events meet in Track, which looks up the token, lets a callback fill the event and sends
 * it. Advert revenue takes its own path, keyed by source instead of token.
 */
#include "toolkit/analytics/VornAdjust.h"

#include <functional>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/resources/Resources.h"
#include "sdk/adjust/Adjust.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/common/VornDebugLog.h"

namespace VornToolKit {
namespace {

namespace adj = sdk::adjust;

// Installed by StartSdk as the SDK's attribution callback. Empty fields print no line, so the
// heading may stand alone.
void LogAttribution(const adj::AdjustAttribution& a) {
    engine::log::Info("Attribution changed!");
    auto line = [](std::string_view label, const std::string& value) {
        if (!value.empty()) engine::log::Info(std::string(label) + value);
    };
    line("Tracker name: ", a.trackerName);
    line("Tracker token: ", a.trackerToken);
    line("Network: ", a.network);
    line("Campaign: ", a.campaign);
    line("Adgroup: ", a.adgroup);
    line("Creative: ", a.creative);
    line("Click label: ", a.clickLabel);
}

}  // namespace

void VornAdjust::ProcessDeeplink(const std::string& url) {
    Guarded("Adjust processDeeplink", [&] { adj::Adjust::processDeeplink(url); });
}

// The match is exact and case-sensitive: "applovin" falls through to "admob_sdk". The views point
// at literals, so they stay valid after the call.
std::string_view AdRevenueSource(std::string_view network) {
    if (network == "AppLovin") return "applovin_max_sdk";
    if (network == "IronSource") return "ironsource_sdk";
    return "admob_sdk";
}

void VornAdjust::Initialize() {
    VornAdjust* self = Instance();
    const std::uint64_t run = engine::World::Get().serial();
    // A new world has another serial, so a later run in the same process initialises again.
    // Without an instance the run is not marked, and a later call can still do the work.
    if (!self || initializedRun_ == run) return;
    // Marked before loading, so a missing or disabled record is not looked up again in this run.
    initializedRun_ = run;

    auto record = engine::Resources::LoadRecord<AdjustSettings>("AdjustSettingsData");
    if (!record) return;
    self->EnableAdjust = record->enableAdjust;
    if (!self->EnableAdjust) return;
    self->settings = *record;
    self->customAdjustEvents = record->CustomAdjustEvents;

    // `self` is the key under which OnDestroy removes this listener. It is added even with
    // startManually, when the SDK is not started here.
    engine::Device::deepLinkActivated.Add(ProcessDeeplink, self);
    if (!self->settings.startManually) self->StartSdk();
    // After the start, so the SDK does not drop the link the app was opened with.
    if (const std::string& launch = engine::Device::absoluteURL(); !launch.empty())
        ProcessDeeplink(launch);
}

void VornAdjust::StartSdk() {
    const AdjustSettings& s = settings;
    // Suppression reaches the config twice, as this constructor flag and as logLevel below; both
    // come from the same setting and must agree.
    const bool suppress = s.logLevel == adj::AdjustLogLevel::Suppress;
    adj::AdjustConfig config(s.appToken, s.environment, suppress);
    config.logLevel = s.logLevel;
    config.sendInBackground = s.sendInBackground;
    config.launchDeferredDeeplink = s.launchDeferredDeeplink;
    config.defaultTracker = s.defaultTracker;
    // Taken from the member, not from the settings record, so it has to be set before Initialize
    // to have an effect.
    config.coppaCompliant = coppaCompliance;
    config.costDataInAttribution = s.costDataInAttribution;
    config.preinstallTracking = s.preinstallTracking;
    config.preinstallFilePath = s.preinstallFilePath;
    config.adServices = s.adServices;
    config.idfaReading = s.idfaReading;
    config.linkMe = s.linkMe;
    config.skanAttribution = s.skanAttribution;
    config.attConsentWaitingInterval = 60;
    config.attributionCallback = LogAttribution;
    Guarded("Adjust start", [&] { adj::Adjust::start(config); });
}

void VornAdjust::OnDestroy() {
    // Undoes the Add in Initialize; without it the listener would outlive this object.
    engine::Device::deepLinkActivated.RemoveKey(this);
    PersistentLazySingleton::OnDestroy();
}

// The first match ends the search, so with duplicate names later pairs are ignored, even if the
// first token is empty. Use the view before customAdjustEvents changes.
std::string_view VornAdjust::GetToken(std::string_view eventName) const {
    for (const CustomAdjustEvent& pair : customAdjustEvents)
        if (pair.eventName == eventName) return pair.adjustToken;
    return {};
}

void VornAdjust::LogEvent(std::string_view eventName, std::string_view paramName,
                          const ParamValue& paramValue) {
    // The span points at this local, which is enough because Track runs its callback before
    // returning.
    const EventParam param{paramName, paramValue};
    LogEvent(eventName, std::span(&param, 1));
}

void VornAdjust::LogEvent(std::string_view eventName, std::span<const EventParam> parameters) {
    Track(eventName, [parameters](adj::AdjustEvent& event) {
        for (const EventParam& p : parameters)
            if (std::string text = ParamText(p.value); !text.empty())
                event.addPartnerParameter(std::string(p.name), std::move(text));
    });
}

// Revenue on a named event, so it needs a configured token, unlike LogRevenue.
void VornAdjust::LogImpressionEvent(std::string_view eventName, double revenue,
                                    std::string_view currencyCode) {
    Track(eventName,
          [&](adj::AdjustEvent& event) { event.setRevenue(revenue, std::string(currencyCode)); });
}

void VornAdjust::Track(std::string_view eventName,
                       const std::function<void(sdk::adjust::AdjustEvent&)>& fill) {
    if (!EnableAdjust) return;
    const std::string_view token = GetToken(eventName);
    // Covers both an unknown name and a pair configured with an empty token.
    if (token.empty()) return;
    Guarded("Adjust trackEvent", [&] {
        adj::AdjustEvent event{std::string(token)};
        fill(event);
        adj::Adjust::trackEvent(event);
    });
    // Stands outside the guarded step, so the line is printed even when the SDK call failed.
    LogDebug(eventName, token);
}

void VornAdjust::LogRevenue(std::string_view network, std::string_view monetizationNetwork,
                            std::string_view adType, double value, std::string_view currencyCode,
                            std::string_view AdUnitIdentifier) {
    if (!EnableAdjust) return;
    // `network` picks just the source, for example "IronSource" gives "ironsource_sdk"; the
    // network reported with the revenue is monetizationNetwork.
    const std::string_view source = AdRevenueSource(network);
    Guarded("Adjust trackAdRevenue", [&] {
        adj::AdjustAdRevenue revenue{std::string(source)};
        revenue.setRevenue(value, std::string(currencyCode));
        revenue.setAdRevenueNetwork(std::string(monetizationNetwork));
        revenue.setAdRevenueUnit(std::string(AdUnitIdentifier));
        revenue.setAdRevenuePlacement(std::string(adType));
        adj::Adjust::trackAdRevenue(revenue);
    });
    if (DebugOn()) VornDebugLog::LogDebug("LogRevenue", source);
}

void VornAdjust::LogDebug(std::string_view eventName, std::string_view token) const {
    if (!DebugOn()) return;
    if (token.empty())
        VornDebugLog::LogDebug(eventName);
    else
        VornDebugLog::LogDebug(eventName, token);
}

// A toolkit-wide switch, separate from VornAnalytics::EnableDebug, so one event can be printed by
// both classes.
bool VornAdjust::DebugOn() {
    return !VornCommonConst::DisableAllDebugLog;
}

}  // namespace VornToolKit
