/*
 * Connects five buttons and a coin label to the shared advert and Firebase objects. Awake
 * registers the listeners and starts Firebase; adverts are initialised from the listener for the
 * finished remote fetch, not directly from Awake. Update keeps three of the show buttons in step
 * with availability. Listeners on the shared objects are registered with this component as key,
 * which is how OnDestroy finds and removes them.
 */
#include "toolkit/ads/Implementation.h"

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/ads/AdEventBridge.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace VornToolKit {

VORN_REFLECT(Implementation) {
    r.Field("btnInterstitial", &Implementation::btnInterstitial);
    r.Field("btnRewarded", &Implementation::btnRewarded);
    r.Field("btnAppOpen", &Implementation::btnAppOpen);
    r.Field("btnShowBanner", &Implementation::btnShowBanner);
    r.Field("btnHideBanner", &Implementation::btnHideBanner);
    r.Field("coinText", &Implementation::coinText);
    r.Op("ShowInterstitial", &Implementation::ShowInterstitial);
    r.Op("ShowRewarded", &Implementation::ShowRewarded);
    r.Op("ShowAppOpen", &Implementation::ShowAppOpen);
    r.Op("ShowBanner", &Implementation::ShowBanner);
    r.Op("HideBanner", &Implementation::HideBanner);
}

void Implementation::Awake() {
    Advertisements* ads = Advertisements::Instance();
    if (ads) {
        // The bridge and the paid listener are attached before the listener below can call
        // Initialize, so they are in place when adverts start.
        InstallAdEventBridge(*ads, {false, nullptr});
        ads->OnPaid.Add(ReportPaidImpression, this);
    }
    VornFirebase::Initialize();
    if (VornFirebase* firebase = VornFirebase::Instance()) {
        firebase->OnFirebaseInitializedEvent.Add(
            [](bool ok) { engine::log::Info(std::string("Firebase Initialized Success ") + (ok ? "True" : "False")); },
            this);
        firebase->OnRemoteFetchDoneEvent.Add(
            [] {
                // With no remote config object the logged value falls back to 0.
                const VornRemoteConfig* remote = VornFirebase::RemoteConfig();
                engine::log::Info("==> Get Config Runtime " +
                                  std::to_string(remote ? remote->GetIntCustomConfig("runtime_config") : 0));
                // Looked up again instead of captured, since the event comes later and the object
                // may be gone by then.
                if (auto* a = Advertisements::Instance()) a->Initialize();
            },
            this);
    }
    // Takes the handler as a member pointer so that one helper serves all five buttons; a button
    // left unassigned is skipped.
    auto wire = [this](const engine::Ref<engine::ui::Button>& button, void (Implementation::*op)()) {
        if (auto* b = button.get()) b->onClick.AddListener([this, op] { (this->*op)(); }, this);
    };
    wire(btnInterstitial, &Implementation::ShowInterstitial);
    wire(btnRewarded, &Implementation::ShowRewarded);
    wire(btnAppOpen, &Implementation::ShowAppOpen);
    wire(btnShowBanner, &Implementation::ShowBanner);
    wire(btnHideBanner, &Implementation::HideBanner);
}

void Implementation::OnDestroy() {
    // The shared objects may already be gone at teardown, so each is checked before its listeners
    // are removed by key.
    if (auto* ads = Advertisements::instance.get()) ads->OnPaid.RemoveKey(this);
    if (VornFirebase* firebase = VornFirebase::instance.get()) {
        firebase->OnFirebaseInitializedEvent.RemoveKey(this);
        firebase->OnRemoteFetchDoneEvent.RemoveKey(this);
    }
}

void Implementation::ShowInterstitial() {
    if (auto* ads = Advertisements::instance.get()) ads->ShowInterstitialWithPlacement("", nullptr, true);
}

void Implementation::ShowRewarded() {
    Advertisements* ads = Advertisements::instance.get();
    if (!ads) return;
    // This record is handed over before the show is requested, so the call is reported whether or
    // not an advert appears.
    AdEventData d;
    d.AdAction = "call_show";
    ads->HandleRewardedCallShow(d);
    // The callback may run after this component is destroyed, so it holds a Ref and tests it for
    // null instead of capturing this.
    engine::Ref<Implementation> self(this);
    ads->ShowRewardedVideoWithPlacement(
        [self](bool rewarded) {
            Implementation* s = self.get();
            if (!rewarded || !s) return;
            // The count grows even when no label is assigned: two rewarded shows from 0 give 200.
            s->coins += 100;
            if (auto* t = s->coinText.get()) t->text = std::to_string(s->coins);
        },
        "test");
}

void Implementation::ShowAppOpen() {
    if (auto* ads = Advertisements::instance.get()) ads->ShowAppOpenAd("aoa_resume");
}

void Implementation::ShowBanner() {
    if (auto* ads = Advertisements::instance.get()) ads->ShowBanner();
}

void Implementation::HideBanner() {
    if (auto* ads = Advertisements::instance.get()) {
        ads->HideBanner();
        // The flag belongs to the shared object, so the change reaches beyond this component and
        // outlasts it.
        ads->allowShowAds = false;
    }
}

void Implementation::Update() {
    Advertisements* ads = Advertisements::instance.get();
    auto enable = [](const engine::Ref<engine::ui::Button>& button, bool on) {
        if (auto* b = button.get()) b->interactable = on;
    };
    // Without the advert object the test stops at the null check and the button is disabled. The
    // two banner buttons are left out and keep whatever state they have.
    enable(btnInterstitial, ads && ads->IsInterstitialAvailable());
    enable(btnRewarded, ads && ads->IsRewardVideoAvailable());
    enable(btnAppOpen, ads && ads->IsAppOpenAvailable());
}

}  // namespace VornToolKit
