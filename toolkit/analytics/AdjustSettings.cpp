/*
 * Lists the fields of the Adjust settings record and of its event links for the reflection layer,
 * pairing each name with a member.
 */
#include "toolkit/analytics/AdjustSettings.h"

#include "engine/reflect/Reflect.h"

namespace VornToolKit {

// Described on its own because AdjustSettings holds a vector of these.
VORN_REFLECT(CustomAdjustEvent) {
    r.Field("eventName", &CustomAdjustEvent::eventName);
    r.Field("adjustToken", &CustomAdjustEvent::adjustToken);
}

VORN_REFLECT(AdjustSettings) {
    // The name string is separate from the C++ member: renaming the member does not change it, and
    // a field added to the struct is not listed until it gets a line here.
    r.Field("enableAdjust", &AdjustSettings::enableAdjust);
    r.Field("startManually", &AdjustSettings::startManually);
    r.Field("appToken", &AdjustSettings::appToken);
    r.Field("environment", &AdjustSettings::environment);
    r.Field("logLevel", &AdjustSettings::logLevel);
    r.Field("sendInBackground", &AdjustSettings::sendInBackground);
    r.Field("launchDeferredDeeplink", &AdjustSettings::launchDeferredDeeplink);
    r.Field("costDataInAttribution", &AdjustSettings::costDataInAttribution);
    r.Field("linkMe", &AdjustSettings::linkMe);
    r.Field("defaultTracker", &AdjustSettings::defaultTracker);
    r.Field("preinstallTracking", &AdjustSettings::preinstallTracking);
    r.Field("preinstallFilePath", &AdjustSettings::preinstallFilePath);
    r.Field("adServices", &AdjustSettings::adServices);
    r.Field("idfaReading", &AdjustSettings::idfaReading);
    r.Field("skanAttribution", &AdjustSettings::skanAttribution);
    r.Field("CustomAdjustEvents", &AdjustSettings::CustomAdjustEvents);
}

}  // namespace VornToolKit
