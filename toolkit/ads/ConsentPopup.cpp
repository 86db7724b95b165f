/*
 * Turns the popup's buttons into a consent answer, an opened page or the popup's own removal.
 * Accept and Reject hand the answer to Advertisements and then go through Close, which only
 * destroys the game object. Initialize stops time and stores the callback; OnDestroy undoes the
 * one and delivers the other.
 */
#include "toolkit/ads/ConsentPopup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/reflect/Reflect.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/common/VornCommonConst.h"

namespace VornToolKit {

VORN_REFLECT(ConsentPopup) {
    r.Op("Accept", &ConsentPopup::Accept);
    r.Op("Reject", &ConsentPopup::Reject);
    r.Op("TermService", &ConsentPopup::TermService);
    r.Op("PrivacyPolicy", &ConsentPopup::PrivacyPolicy);
    r.Op("Close", &ConsentPopup::Close);
}

void ConsentPopup::Initialize(std::function<void()> closed) {
    consentPopupClosed = std::move(closed);
    engine::Time::SetTimeScale(0);
}

void ConsentPopup::Accept() {
    if (auto* ads = Advertisements::Instance()) ads->SetUserConsent(true);
    Close();
}

void ConsentPopup::Reject() {
    if (auto* ads = Advertisements::Instance()) ads->SetUserConsent(false);
    Close();
}

void ConsentPopup::TermService() { engine::Device::OpenURL(VornCommonConst::TermOfService); }
void ConsentPopup::PrivacyPolicy() { engine::Device::OpenURL(VornCommonConst::PolicyLink); }
void ConsentPopup::Close() { engine::Destroy(&gameObject()); }

void ConsentPopup::OnDestroy() {
    engine::Time::SetTimeScale(1);
    // The member is emptied before the call, so a callback that reaches this popup again finds
    // nothing left to run.
    if (auto closed = std::exchange(consentPopupClosed, nullptr)) closed();
}

}  // namespace VornToolKit
