/*
 * Asks for the Android notification permission and reports the steps as analytics events. The
 * stored flag is tested first, then the platform, and only then are the view event and the system
 * request issued.
 */
#include <string>

#include "engine/core/Log.h"
#include "engine/device/Device.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/analytics/VornFirebaseData.h"

namespace VornToolKit {
namespace {

constexpr std::string_view kPostNotifications = "android.permission.POST_NOTIFICATIONS";

void Report(std::string_view eventName) {
    if (VornAnalytics* a = VornAnalytics::Instance()) a->LogEvent(eventName);
}

}  // namespace

void VornFirebase::CheckVersionAndroid(bool notificationPermissionsAndroid) {
    // With the switch off nothing is marked, so a later call with it on can still ask.
    if (!notificationPermissionsAndroid || VornFirebaseData::GetRequestPermissionAndroid13())
        return;
    // Marked before any further check: the question is considered once per installation.
    VornFirebaseData::SetRequestPermissionAndroid13(true);
    const engine::DeviceProfile& device = engine::Device::profile();
    // Level 33 is Android 13, where this runtime permission begins: 32 returns here, 33 goes on.
    if (device.platform != "Android" || device.androidSdkLevel <= 32) return;
    Report("permission_view");
    engine::Device::RequestNotificationPermission([](bool granted) {
        Report(granted ? "allow_access_click" : "not_allow_click");
        engine::log::Info(std::string(kPostNotifications) +
                          (granted ? " PermissionCallbacks_PermissionGranted ++"
                                   : " PermissionCallbacks_PermissionDenied ++"));
    });
}

}  // namespace VornToolKit
