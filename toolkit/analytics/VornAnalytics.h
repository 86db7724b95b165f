#pragma once
// The one facade for analytics reports. A report goes to Firebase Analytics (once Firebase is
// initialised), then as a copy to VornAdjust (sent only for event names with a configured
// token), then to the debug log. Nothing is sent while EnableAnalytics is off; the milestone
// counters and stored user-property values still move. Lives on the "VornFirebase" object,
// which creates it and sets its switches. Main thread only.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "toolkit/analytics/AdEventData.h"
#include "toolkit/analytics/AdsTrackingEvent.h"
#include "toolkit/analytics/AnalyticsNames.h"
#include "toolkit/analytics/EventParam.h"
#include "toolkit/analytics/LevelTrackingNames.h"

namespace VornToolKit {

class VornLevelTracking;

class VornAnalytics : public engine::Behaviour {
  public:
    static inline engine::Ref<VornAnalytics> instance;
    static VornAnalytics* Instance() { return instance.get(); }

    bool EnableAnalytics = false;
    bool IsFirebaseInitialized = false;
    bool EnableDebug = false;
    std::vector<std::int32_t> campaignLevelCompleteValid{1, 3, 8, 10, 15, 20};
    std::vector<std::int32_t> campaignAdInterViewValid{1, 3, 8, 10, 15, 20};
    std::vector<std::int32_t> campaignAdVideoViewValid{1, 3, 8, 10, 15, 20};
    std::vector<std::int32_t> campaignAdTotalViewValid{1, 3, 8, 10, 15, 20};
    std::vector<std::int32_t> campaignDayValid{1, 2, 3, 4, 5, 6, 7};
    std::vector<std::int32_t> campaignSessionValid{1, 2, 3, 4, 5};

    // Generic reports.
    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::string_view paramName,
                  std::string_view paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName, const char* paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName, int paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName, std::int64_t paramValue);
    void LogEvent(std::string_view eventName, std::string_view paramName, double paramValue);
    // Every value goes to Firebase as its text form, in the given order.
    void LogEvent(std::string_view eventName, std::span<const EventParam> dicParams);
    void LogEvent(std::string_view eventName, std::initializer_list<EventParam> dicParams);
    // The Adjust copy only.
    void LogObjectParamEvent(std::string_view eventName, std::span<const EventParam> paramObj);

    // Hand-overs to VornAdjust.
    void LogAdjustEvent(std::string_view eventName, std::string_view paramName,
                        const ParamValue& paramValue);
    void LogAdjustEvent(std::string_view eventName, std::span<const EventParam> parameters);
    void LogAdjustEvent(std::string_view eventName, double revenue, std::string_view currencyCode);
    // Hand-overs to VornAppsflyer, which is inactive in this game.
    void LogAppsFlyerEvent(std::string_view eventName, std::string_view paramName, const ParamValue& paramValue);
    void LogAppsFlyerEvent(std::string_view eventName, std::span<const EventParam> parameters);

    // Debug lines; nothing unless EnableDebug.
    void LogDebug(std::string_view eventName, std::string_view desc);
    void LogDebug(std::string_view eventName, std::string_view paramName,
                  std::string_view paramValue);
    void LogDebug(std::string_view eventName, std::span<const EventParam> dictionary);

    // Fixed toolkit events.
    void LoadingStart();
    void LoadingEnd();
    void TutorialBegin();
    void TutorialComplete();
    void TutorialStep(int step);
    void SettingSound(bool on);
    void SettingMusic(bool on);
    void SettingVibrate(bool on);
    void RateShow(std::string_view position);
    void RateNotNow();
    void RateSubmit(int star);
    void SpendVirtualCurrency(std::int64_t value, std::string_view currencyName,
                              std::string_view itemName);
    void EarnVirtualCurrency(std::int64_t value, std::string_view currencyName,
                             std::string_view source);
    void GeneralUserActive();
    void CampaignFirstOpen();
    void CrossFrameShow(std::string_view position);
    void CrossListShow(std::string_view position);
    void CrossFrameClick(std::string_view position, std::string_view packageName);
    void CrossListClick(std::string_view position, std::string_view packageName);

    // Milestones: fire only when the count is one of the configured thresholds.
    void CampaignDay();
    void CampaignSession();
    void CampaignLevelComplete();
    void CampaignAdInterView();
    void CampaignAdVideoView();
    void CampaignAdTotalView();

    // User properties: Firebase only, and only with analytics on and Firebase initialised.
    void SetUserPropertiesData(LevelTrackingProperty property, std::string_view value);
    void SetPropertyLevel(int level);
    void SetPropertyMode(LevelTrackingMode mode);
    void SetPropertyDay();
    void SetPropertySession();
    void SetPropertyUserActive();

    // "funnel_user"; "is_first_time" is "TRUE" once per checkpoint and device.
    void FunnelUser(std::string_view checkpoint);

    void LevelStartEvent(VornLevelTracking& tracking);
    void LevelEndEvent(VornLevelTracking& tracking);

    // kind + "_" + data.AdAction, with the eleven advert parameters.
    void ADSEvent(AdsTrackingEvent kind, const AdEventData& data);
    // microValue is not used: micros are derived from value.
    void LogAdImpression(std::string_view network, std::string_view adType,
                         std::string_view mediation, std::string_view adUnit, double value,
                         double microValue, std::string_view currencyCode);

    void Awake() override;
    void OnDestroy() override;

  private:
    // Firebase with typed parameters, the Adjust copy, and a debug line with the event name.
    void Report(std::string_view eventName, std::span<const EventParam> params);
    // One typed parameter: Firebase keeps its type, Adjust and the debug line get its text.
    void LogOne(std::string_view eventName, const EventParam& param);
    void SendFirebase(std::string_view eventName, std::span<const EventParam> params,
                      bool asText) const;
    void CampaignEvent(EventNameTracking prefix, std::int32_t count);
    // Sets the device flag `key` and tells whether it was not yet set.
    static bool FirstTimeFlag(const std::string& key);
    // The current active day and session of the start-up record (0 before start-up).
    static std::int32_t Day();
    static std::int32_t Session();
    bool UserPropertiesAllowed() const { return EnableAnalytics && IsFirebaseInitialized; }
};

}  // namespace VornToolKit
