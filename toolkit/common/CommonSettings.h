#pragma once
// The "CommonSettingsData" settings record: build-wide switches and the connectivity monitor.
#include <cstdint>
#include <string>

namespace VornToolKit {

struct CommonSettings {
    std::string GameID, BuildInforUrl, CustomNameBuild, CustomPathBuild;  // build tooling only
    bool EnableProductBuild = false;  // forces the three disabling switches on
    bool DisableAllDebugMode = false;
    bool DisableAllDebugLog = false;
    bool DisableInGameDebug = false;
    std::string PolicyLink, TermOfService, PackageNameIOS;
    bool EnableCheckNetworkReachability = true;
    bool EnableCheckInternetConnection = true;
    std::int32_t IntervalCheckConnection = 30;  // seconds between probes while connected

    // The record from resources; its defaults (the loader names the file) when unreadable.
    static CommonSettings Load();
};

}  // namespace VornToolKit
