#pragma once
// Attribution through Adjust: named events by configured token, and advert revenue by source.
// One per run on the persistent object "VornAdjust". Every operation is a silent no-op while
// Adjust is off or the event name has no token; SDK failures are swallowed.
#include <functional>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "sdk/adjust/AdjustConfig.h"
#include "sdk/adjust/AdjustEvent.h"
#include "toolkit/analytics/AdjustSettings.h"
#include "toolkit/analytics/EventParam.h"
#include "toolkit/common/PersistentLazySingleton.h"

namespace VornToolKit {

class VornAdjust : public PersistentLazySingleton<VornAdjust> {
  public:
    bool EnableAdjust = false;
    std::vector<CustomAdjustEvent> customAdjustEvents;
    AdjustSettings settings;  // copied from the record at initialisation
    bool coppaCompliance = false;

    // Once per run: loads "AdjustSettingsData", follows deep links and, unless startManually,
    // starts the SDK.
    static void Initialize();

    // The token of the first pair for exactly this name; empty when there is none.
    std::string_view GetToken(std::string_view eventName) const;
    // With one partner parameter (the value's text); without a value, with none. The SDK
    // refuses empty partner values, so an empty text counts as no value.
    void LogEvent(std::string_view eventName, std::string_view paramName,
                  const ParamValue& paramValue);
    // One partner parameter per entry that has a value.
    void LogEvent(std::string_view eventName, std::span<const EventParam> parameters);
    void LogImpressionEvent(std::string_view eventName, double revenue,
                            std::string_view currencyCode);
    // Advert revenue, attributed to the source of `network` ("admob_sdk" for unknown ones).
    void LogRevenue(std::string_view network, std::string_view monetizationNetwork,
                    std::string_view adType, double value, std::string_view currencyCode,
                    std::string_view AdUnitIdentifier);
    void LogDebug(std::string_view eventName, std::string_view token) const;

    // Straight through to the SDK (failures swallowed); nothing in the game calls them.
    static void SetEnabled(bool enabled);
    static bool IsEnabled();
    static void SetOfflineMode(bool offline);
    static void SetPushToken(const std::string& token);
    static void GdprForgetMe();
    static void AddGlobalPartnerParameter(const std::string& key, const std::string& value);
    static void RemoveGlobalPartnerParameter(const std::string& key);
    static void RemoveGlobalPartnerParameters();
    static void AddGlobalCallbackParameter(const std::string& key, const std::string& value);
    static void RemoveGlobalCallbackParameter(const std::string& key);
    static void RemoveGlobalCallbackParameters();
    static void TrackThirdPartySharing(bool enabled);
    static void TrackMeasurementConsent(bool consent);
    static std::optional<sdk::adjust::AdjustAttribution> GetAttribution();
    static std::string GetAdid();
    static void ProcessDeeplink(const std::string& url);

    void OnDestroy() override;

  private:
    void StartSdk();
    // Tracks the event under its token, filled by `fill`; nothing without a token.
    void Track(std::string_view eventName,
               const std::function<void(sdk::adjust::AdjustEvent&)>& fill);
    static bool DebugOn();
    static inline std::uint64_t initializedRun_ = 0;
};

// "Admob" -> "admob_sdk", "AppLovin" -> "applovin_max_sdk", "IronSource" -> "ironsource_sdk",
// anything else -> "admob_sdk".
std::string_view AdRevenueSource(std::string_view network);

}  // namespace VornToolKit
