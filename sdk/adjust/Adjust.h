#pragma once
// The Adjust SDK, as the real one's static API: started once with a config, then events, advert
// revenue and deep links. The attribution arrives after the profile's latency, on the main
// thread, through the config's callback. Every call is traced: kind "adjust_event" (event_token,
// revenue, currency, "partner.<key>" / "callback.<key>" parameters, sent), "adjust_ad_revenue"
// (source, revenue, currency, ad_impressions, network, unit, placement, sent) and "adjust"
// (start, attribution, deep links). The app token appears masked only.
#include <optional>
#include <string>

#include "sdk/adjust/AdjustConfig.h"
#include "sdk/adjust/AdjustEvent.h"

namespace sdk::adjust {

class Adjust {
  public:
    // A malformed app token (not 12 letters and digits) or a second start is refused (logged).
    static void start(const AdjustConfig& config);
    static bool isStarted();
    // Before start, or with a malformed event token (not 6 letters and digits), the event is
    // dropped with an error, as the real SDK drops it.
    static void trackEvent(const AdjustEvent& event);
    static void trackAdRevenue(const AdjustAdRevenue& adRevenue);
    static void processDeeplink(const std::string& url);

    // A disabled SDK (or one told to forget the device) sends nothing; offline, events wait and
    // go when the SDK is back online. Global parameters join every later event.
    static void enable();
    static void disable();
    static bool isEnabled();
    static void switchToOfflineMode();
    static void switchBackToOnlineMode();
    static void setPushToken(const std::string& token);
    static void gdprForgetMe();
    static void addGlobalPartnerParameter(const std::string& key, const std::string& value);
    static void removeGlobalPartnerParameter(const std::string& key);
    static void removeGlobalPartnerParameters();
    static void addGlobalCallbackParameter(const std::string& key, const std::string& value);
    static void removeGlobalCallbackParameter(const std::string& key);
    static void removeGlobalCallbackParameters();
    static void trackThirdPartySharing(bool enabled);
    static void trackMeasurementConsent(bool consent);

    // Nothing until the attribution has arrived.
    static std::optional<AdjustAttribution> getAttribution();
    // The device id the server gave, from the run seed; empty before start.
    static std::string getAdid();
};

}  // namespace sdk::adjust
