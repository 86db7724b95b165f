/*
 * The constructor builds the ad layer and the methods then forward to its singletons. Order
 * matters there: the game context comes first, the settings are loaded before the views that take
 * a unit id from them, and Initialize runs after both. Singletons are looked up on each call
 * instead of kept, and a missing one turns the call into a no-op or completes it at once. The
 * context holds three lambdas that point back at the facade, so the destructor clears them.
 */
#include "game/ads/TeskMobileAdImplement.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Template.h"
#include "engine/resources/Resources.h"
#include "game/ads/CustomNativeInter.h"
#include "game/ads/ToastNoVideo.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/MainController.h"
#include "game/shell/UserData.h"
#include "toolkit/ads/AdEventBridge.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/MrecAdmobAd.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/common/VornCommon.h"

namespace game {

using VornToolKit::Advertisements;

namespace {

constexpr const char* kBootPlacement = "loaing|||start_init_ads";

Advertisements* Ads() { return Advertisements::Instance(); }

// What the toolkit's ad layer reads from the game.
void FillGameContext(TeskMobileAdImplement& facade) {
    // The lambdas that need MainController find it when called, so they can be installed before it
    // exists and can outlive it; without one the getters answer false or 0.
    auto& c = VornToolKit::AdGameContext::Get();
    c.wantsMrec = [] { return MainController::Instance() && MainController::Instance()->isShowingMrec; };
    c.setWantsMrec = [](bool v) {
        if (auto* main = MainController::Instance()) main->isShowingMrec = v;
    };
    c.isTablet = [] { return MainController::Instance() && MainController::Instance()->IsTablet; };
    c.aspectRatio = [] { return MainController::Instance() ? MainController::Instance()->aspectRatio : 0; };
    c.enableMrecAds = [] { return GameData::Instance().enableMrecAds; };
    c.enableNativeCollap = [] { return GameData::Instance().enableNativeCollap; };
    c.buttonCloseNativeSize = [] { return GameData::Instance().buttonCloseNativeSize; };
    c.nativeCollapID = [] { return GameData::Instance().nativeCollapID; };
    c.nativeMenuID = [] { return GameData::Instance().nativeMenuID; };
    // These three capture the facade itself and must not be called after it is gone.
    c.showMrecAds = [&facade] { facade.ShowMrecAds(); };
    c.hideMrecAds = [&facade] { facade.HideMrecAds(); };
    c.showBanner = [&facade] { facade.ShowBanner(); };
    c.followPopups = [](std::function<void()> opened, std::function<void()> closed) -> std::function<void()> {
        GameController* session = GameController::Instance();
        // The setting is read once, when the follower subscribes. A null return means nothing was
        // subscribed; otherwise the caller gets a function that removes both handlers.
        if (!session || !UserData::hide_native_when_show_popup()) return nullptr;
        const auto openedHandle = session->actionShowPopup.Add(std::move(opened));
        const auto closedHandle = session->actionClosePopup.Add(std::move(closed));
        // The Ref is tested when the undo runs, which does nothing if the Ref is empty by then.
        engine::Ref<GameController> ref(session);
        return [ref, openedHandle, closedHandle] {
            if (auto* s = ref.get()) {
                s->actionShowPopup.Remove(openedHandle);
                s->actionClosePopup.Remove(closedHandle);
            }
        };
    };
}

// The MREC view and the three native controllers live on one persistent object unless a scene
// placed them already. The native interstitial's unit id is AdMob's native id of the settings.
void EnsureAdViews(Advertisements& ads) {
    using namespace VornToolKit;
    if (MrecAdmobAd::instance && NativeCollapAdController::instance && NativeInterAdController::instance &&
        NativeMenuAdController::instance)
        return;
    auto& host = engine::GameObject::Create("NativeAdControllers");
    engine::DontDestroyOnLoad(host);
    if (!MrecAdmobAd::instance) host.AddComponent<MrecAdmobAd>();
    if (!NativeCollapAdController::instance) host.AddComponent<NativeCollapAdController>();
    if (!NativeMenuAdController::instance) host.AddComponent<NativeMenuAdController>();
    if (!NativeInterAdController::instance) {
        auto& inter = host.AddComponent<NativeInterAdController>();
        // The first Android entry gives the unit id; without settings or such an entry nativeId
        // keeps its own default.
        if (ads.adSettings)
            if (const auto* platforms = ads.adSettings->GetPlaftormSettings(SupportedAdvertisers::Admob))
                for (const auto& p : *platforms)
                    if (p.platform == SupportedPlatforms::Android) {
                        inter.nativeId = p.idNative.id;
                        break;
                    }
    }
}

// The native interstitial screen (backdrop, panel, close countdown) for the whole run, unless a
// scene placed one.
void EnsureNativeInterScreen() {
    if (CustomNativeInter::instance) return;
    auto screen = engine::Resources::Load("Ads/NativeInter");
    if (!screen) return;
    engine::GameObject& copy = engine::Instantiate(*screen);
    engine::DontDestroyOnLoad(copy);
}

}  // namespace

TeskMobileAdImplement::TeskMobileAdImplement() {
    engine::log::Info("======> Call Init Ads");
    Advertisements* ads = Ads();
    if (!ads) return;
    FillGameContext(*this);
    VornToolKit::InstallAdEventBridge(
        *ads, {true, [] { UserData::AmountRewardVideo(UserData::AmountRewardVideo() + 1); }});
    if (VornToolKit::VornCommonCanvas* ui = VornToolKit::VornCommon::UI()) ToastNoVideo::Ensure(*ui);
    ads->adSettings = VornToolKit::AdSettings::Load();
    EnsureAdViews(*ads);
    EnsureNativeInterScreen();
    ads->Initialize();
    ads->allowShowAppOpenWhenAppPause = false;
    ads->positionShowAppOpen = ads->positionShowInterstitial = ads->positionShowNativeAd =
        ads->positionShowRewarded = kBootPlacement;
    if (auto* mrec = VornToolKit::MrecAdmobAd::instance.get()) mrec->CallBackRemoeAds();
}

// Only the lambdas holding this facade are cleared; the rest look up their state elsewhere and
// stay usable.
TeskMobileAdImplement::~TeskMobileAdImplement() {
    auto& c = VornToolKit::AdGameContext::Get();
    c.showMrecAds = c.hideMrecAds = c.showBanner = nullptr;
}

void TeskMobileAdImplement::ShowInterstitial(std::string_view position, Callback onClosed) {
    Advertisements* ads = Ads();
    // Every copy of `closed` shares this one callback, and the exchange empties it before running
    // it, so a second close report does nothing. Without the ad layer it runs at once.
    auto once = std::make_shared<Callback>(std::move(onClosed));
    auto closed = [once] {
        if (auto run = std::exchange(*once, nullptr)) run();
    };
    if (!ads) {
        closed();
        return;
    }
    ads->ShowInterstitialWithPlacement(position, closed, ads->enableLoadingShow);
}

// Debug mode grants the reward without a video. Otherwise onRewarded runs only when the ad layer
// reports a reward, so a report of false or a missing ad layer gives the caller no call at all.
void TeskMobileAdImplement::ShowRewardedVideo(std::string_view position, Callback onRewarded) {
    if (UserData::debug_mode()) {
        if (onRewarded) onRewarded();
        return;
    }
    Advertisements* ads = Ads();
    if (!ads) return;
    ads->ShowRewardedVideoWithPlacement(
        [onRewarded = std::move(onRewarded)](bool rewarded) {
            if (rewarded && onRewarded) onRewarded();
        },
        position);
}

void TeskMobileAdImplement::ShowAppOpen(std::string_view position, Callback onDone) {
    Advertisements* ads = Ads();
    MainController* main = MainController::Instance();
    if (!ads || !ads->allowShowAds || !main) {
        if (onDone) onDone();
        return;
    }
    // Stored before the ad is shown, so it is in place however soon the ad closes. The closing
    // lambda finds the controller again, since it may have gone by then.
    main->onClosedAoa = std::move(onDone);
    ads->ShowAppOpenAdWithNoConditions(position, [] {
        if (auto* m = MainController::Instance()) m->CallBackAoAAds();
    });
}

void TeskMobileAdImplement::ShowBanner() {
    if (Advertisements* ads = Ads(); ads && ads->allowShowAds) ads->ForceShowBanner();
}

void TeskMobileAdImplement::ShowMrecAds() {
    Advertisements* ads = Ads();
    if (!ads || !ads->allowShowAds) return;
    // The flag records what the game wants and is what wantsMrec reports; it is set even when no
    // MREC view exists to show.
    if (auto* main = MainController::Instance()) main->isShowingMrec = true;
    if (auto* mrec = VornToolKit::MrecAdmobAd::instance.get()) mrec->ShowMrecAdmob();
}

void TeskMobileAdImplement::HideMrecAds() {
    if (auto* main = MainController::Instance()) main->isShowingMrec = false;
    if (auto* mrec = VornToolKit::MrecAdmobAd::instance.get()) mrec->HideMrecAdmob();
}

// Leaves isShowingMrec as it was, unlike HideMrecAds, so wantsMrec keeps its answer through the
// fade.
void TeskMobileAdImplement::HideMrecAdsWhenFading() {
    if (auto* mrec = VornToolKit::MrecAdmobAd::instance.get()) mrec->HideMrecAdmob();
}

// Lifts the banner block set by CustomNativeInter::ShowNativeInter and asks for the banner before
// closing the screen, because closing runs the pending callback, which may open the next ad and
// block the banner again.
void TeskMobileAdImplement::HideNativeInter() {
    if (Advertisements* ads = Ads()) ads->allowShowBanner = true;
    ShowBanner();
    if (auto* inter = CustomNativeInter::instance.get()) inter->HideNativeInter();
}

}  // namespace game
