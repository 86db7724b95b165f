#pragma once
// The "AdjustSettingsData" settings record. The app token is a setting: it is handed to the SDK
// and never written to a log line or the trace.
#include <string>
#include <vector>

#include "sdk/adjust/AdjustConfig.h"

namespace VornToolKit {

// Links an analytics event name to the Adjust event token it is sent under.
struct CustomAdjustEvent {
    std::string eventName;
    std::string adjustToken;
};

struct AdjustSettings {
    bool enableAdjust = false;
    bool startManually = true;  // the wrapper does not start the SDK itself
    std::string appToken;
    sdk::adjust::AdjustEnvironment environment = sdk::adjust::AdjustEnvironment::Sandbox;
    sdk::adjust::AdjustLogLevel logLevel = sdk::adjust::AdjustLogLevel::Info;
    bool sendInBackground = false;
    bool launchDeferredDeeplink = true;
    bool costDataInAttribution = false;
    bool linkMe = false;
    std::string defaultTracker;
    bool preinstallTracking = false;
    std::string preinstallFilePath;
    bool adServices = true, idfaReading = true, skanAttribution = true;
    std::vector<CustomAdjustEvent> CustomAdjustEvents;
};

}  // namespace VornToolKit
