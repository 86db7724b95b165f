// VornAdjust's pass-through operations: each hands over to the SDK, failures swallowed.
#include "sdk/adjust/Adjust.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAdjust.h"

namespace VornToolKit {

namespace adj = sdk::adjust;

// Switches the SDK itself and leaves EnableAdjust alone, so Track and LogRevenue go on handing
// reports over. The label is shared by both directions: a failed disable is also logged as "Adjust
// enable failed".
void VornAdjust::SetEnabled(bool enabled) {
    Guarded("Adjust enable", [&] { enabled ? adj::Adjust::enable() : adj::Adjust::disable(); });
}

bool VornAdjust::IsEnabled() {
    // Stays false when the SDK call throws, so a failure reads as disabled.
    bool enabled = false;
    Guarded("Adjust isEnabled", [&] { enabled = adj::Adjust::isEnabled(); });
    return enabled;
}

// As in SetEnabled, one label serves both directions, so the warning does not tell which switch
// failed.
void VornAdjust::SetOfflineMode(bool offline) {
    Guarded("Adjust offline mode", [&] {
        offline ? adj::Adjust::switchToOfflineMode() : adj::Adjust::switchBackToOnlineMode();
    });
}

void VornAdjust::SetPushToken(const std::string& token) {
    Guarded("Adjust setPushToken", [&] { adj::Adjust::setPushToken(token); });
}

// Final for the device on Adjust's side: SetEnabled(true) does not undo it.
void VornAdjust::GdprForgetMe() {
    Guarded("Adjust gdprForgetMe", [] { adj::Adjust::gdprForgetMe(); });
}

// Key and value have the same type, so swapped arguments compile unnoticed; the key comes first.
void VornAdjust::AddGlobalPartnerParameter(const std::string& key, const std::string& value) {
    Guarded("Adjust addGlobalPartnerParameter", [&] { adj::Adjust::addGlobalPartnerParameter(key, value); });
}

void VornAdjust::RemoveGlobalPartnerParameter(const std::string& key) {
    Guarded("Adjust removeGlobalPartnerParameter", [&] { adj::Adjust::removeGlobalPartnerParameter(key); });
}

// Clears the partner set alone. Adjust keeps callback parameters separately, and
// RemoveGlobalCallbackParameters clears those.
void VornAdjust::RemoveGlobalPartnerParameters() {
    Guarded("Adjust removeGlobalPartnerParameters", [] { adj::Adjust::removeGlobalPartnerParameters(); });
}

void VornAdjust::AddGlobalCallbackParameter(const std::string& key, const std::string& value) {
    Guarded("Adjust addGlobalCallbackParameter", [&] { adj::Adjust::addGlobalCallbackParameter(key, value); });
}

void VornAdjust::RemoveGlobalCallbackParameter(const std::string& key) {
    Guarded("Adjust removeGlobalCallbackParameter", [&] { adj::Adjust::removeGlobalCallbackParameter(key); });
}

void VornAdjust::RemoveGlobalCallbackParameters() {
    Guarded("Adjust removeGlobalCallbackParameters", [] { adj::Adjust::removeGlobalCallbackParameters(); });
}

void VornAdjust::TrackThirdPartySharing(bool enabled) {
    Guarded("Adjust trackThirdPartySharing", [&] { adj::Adjust::trackThirdPartySharing(enabled); });
}

void VornAdjust::TrackMeasurementConsent(bool consent) {
    Guarded("Adjust trackMeasurementConsent", [&] { adj::Adjust::trackMeasurementConsent(consent); });
}

// The result is assigned inside the guarded step, so a throwing SDK leaves it empty. The caller
// cannot tell that from an attribution that is not there yet; the logged warning is the one
// difference.
std::optional<adj::AdjustAttribution> VornAdjust::GetAttribution() {
    std::optional<adj::AdjustAttribution> attribution;
    Guarded("Adjust getAttribution", [&] { attribution = adj::Adjust::getAttribution(); });
    return attribution;
}

// Empty when the SDK call fails, so test for that before using the id.
std::string VornAdjust::GetAdid() {
    std::string adid;
    Guarded("Adjust getAdid", [&] { adid = adj::Adjust::getAdid(); });
    return adid;
}

}  // namespace VornToolKit
