#pragma once
// The "FirebaseSettingsData" settings record: the Firebase switches, the analytics campaign
// thresholds, the notification-permission switch and the authored custom remote values. This is
// the one definition of the record; the analytics layer reads it from here.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/common/CommonSettings.h"
#include "toolkit/remoteconfig/AdSettingsDefaults.h"
#include "toolkit/remoteconfig/CustomRemoteConfig.h"

namespace VornToolKit {

struct FirebaseSettings {
    bool debugMode = false;
    bool enableFirebase = true;
    bool enableRemoteConfig = true;
    bool enableAnalytics = true;
    bool enableFCM = true;
    bool notificationPermissionsAndroid = false;
    std::vector<CustomRemoteConfig> CustomRemoteConfigs;
    // Comma-separated milestone thresholds.
    std::string campaignLevelCompleteValid = "1,3,8,10,15,20";
    std::string campaignAdTotalViewValid = "1,3,8,10,15,20";
    std::string campaignAdVideoViewValid = "1,3,8,10,15,20";
    std::string campaignAdInterViewValid = "1,3,8,10,15,20";
    std::string campaignDayValid = "1,2,3,4,5,6,7";
    std::string campaignSessionValid = "1,2,3,4,5";

    // The record from resources; its defaults (the loader names the file) when unreadable.
    static FirebaseSettings Load();

    // Authoring: every default value for publishing on the service. The authored pairs, the
    // ad keys (when the ad settings are given), the notification switch, the rating order and
    // the connectivity switches of the common settings.
    std::vector<CustomRemoteConfig> GetDefaultRemoteConfig(const AdSettingsDefaults* adSettings,
                                                           std::string_view rateDefaultOrder,
                                                           const CommonSettings& common) const;
};

}  // namespace VornToolKit
