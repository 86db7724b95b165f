#pragma once
// What the device reports about itself, read from a device profile (assets/devices/*.json).
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/device/SystemLanguage.h"

namespace engine {

struct DeviceProfile {
    std::string name = "default";  // the profile file's stem
    int screenWidth = 1080;        // pixels
    int screenHeight = 2400;
    float dpi = 480;                  // 0 when the platform reports no density
    Rect safeArea{0, 0, 1080, 2400};  // pixels from the bottom-left corner; whole screen if absent
    SystemLanguage language = SystemLanguage::English;
    std::string platform = "Android";
    int androidSdkLevel = 34;
    std::string androidId = "5f2d7c9e1a3b4d60";
    bool network = true;
    bool grantsNotificationPermission = true;
    double permissionAnswerDelay = 0.5;  // real seconds the permission dialog takes to answer
    std::string launchUrl;               // the deep link the app was opened with; empty: none
};

// A missing or wrong value is reported with the file and its JSON pointer and keeps its
// default; an unreadable file gives the default profile.
DeviceProfile LoadDeviceProfile(const std::string& path);
DeviceProfile ParseDeviceProfile(std::string_view json, const std::string& source);

}  // namespace engine
