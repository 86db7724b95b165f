/*
 * Runs the boot screen from its first frame to the hand-over to the game scene. Start begins the
 * scene load but holds its activation, and a tween fills the bar over a fixed time. BarFull then
 * swaps the bar for the waiting object and either goes straight on or lets an advert run first.
 * Both routes end in LoadCompleted, which reports the end of loading and calls ActionActiveScene
 * to release the held scene.
 */
#include "game/shell/LoadingController.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTweens.h"
#include "game/ads/CustomNativeInter.h"
#include "game/ads/TeskMobileAdImplement.h"
#include "game/shell/MainController.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/analytics/VornAnalytics.h"

namespace game {

using VornToolKit::Advertisements;

void LoadingController::Awake() { instance = this; }

void LoadingController::Start() {
    if (auto* bar = loadingSlider.get()) bar->gameObject().SetActive(true);
    if (auto* o = objLoading.get()) o->SetActive(true);
    if (auto* o = objWaitData.get()) o->SetActive(false);

    asyncOperation = engine::SceneManager::Get().LoadSceneAsync(1);
    // Holds the scene back so that it cannot replace the boot scene while the bar or an advert is
    // still running; ActionActiveScene lifts the hold.
    asyncOperation->allowSceneActivation = false;

    auto* bar = loadingSlider.get();
    // Without a bar there is no tween to call BarFull, so it is called at once and the boot still
    // finishes.
    if (!bar) {
        BarFull();
        return;
    }
    // The fill follows loadingTime, not the real progress of the scene load. With the default of 7
    // seconds, the linear fill reaches 0.5 after 3.5 seconds and the label reads 50%.
    engine::DOFillAmount(*bar, 1.f, loadingTime)
        .SetEase(engine::Ease::Linear)
        .OnUpdate([this] {
            auto* b = loadingSlider.get();
            auto* t = txtLoading.get();
            if (b && t) t->text = std::to_string(static_cast<int>(b->fillAmount * 100)) + "%";
        })
        .OnComplete([this] { BarFull(); });
}

void LoadingController::BarFull() {
    if (auto* o = objLoading.get()) o->SetActive(false);
    if (auto* o = objWaitData.get()) o->SetActive(true);
    auto* ads = Advertisements::instance.get();
    // With no advert service, or with adverts not allowed, the waiting stage is passed over in the
    // same call.
    if (!ads || !Advertisements::CanShowAds() || !ads->allowShowAds) {
        LoadCompleted();
        return;
    }
    // Two alternative callbacks are handed over: one shows an app-open advert through the facade,
    // the other a native one. Each falls back to LoadCompleted when its provider is absent, since
    // otherwise nothing would release the scene.
    ads->ShowAppOpenWhenLoading(
        [this] {
            auto* main = MainController::Instance();
            if (auto* facade = main ? main->adsController() : nullptr)
                facade->ShowAppOpen("loaing|||start_init_ads", [this] { LoadCompleted(); });
            else
                LoadCompleted();
        },
        [this] {
            if (auto* inter = CustomNativeInter::instance.get())
                inter->ShowNativeInter([this] { LoadCompleted(); }, false);
            else
                LoadCompleted();
        });
}

void LoadingController::LoadCompleted() {
    // Reported here and not in ActionActiveScene, so a direct call to the latter opens the scene
    // without a LoadingEnd event.
    if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->LoadingEnd();
    ActionActiveScene();
}

void LoadingController::ActionActiveScene() {
    if (auto* ads = Advertisements::instance.get()) ads->LoadAdsManual();
    if (auto* collap = VornToolKit::NativeCollapAdController::instance.get()) collap->LoadNativeAd();
    if (auto* menu = VornToolKit::NativeMenuAdController::instance.get()) menu->LoadNativeAd();
    if (auto* ads = Advertisements::instance.get()) ads->allowShowAppOpenWhenAppPause = true;
    // Makes MainController::IsCanCheckInternet() true. This and the advert flag are set before
    // activation is allowed, so they are in place when the game scene takes over.
    if (auto* main = MainController::Instance()) main->isLoadingDone = true;
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

VORN_REFLECT(LoadingController) {
    r.Field("loadingTime", &LoadingController::loadingTime);
    r.Field("loadingSlider", &LoadingController::loadingSlider);
    r.Field("txtLoading", &LoadingController::txtLoading);
    r.Field("objLoading", &LoadingController::objLoading);
    r.Field("objWaitData", &LoadingController::objWaitData);
    r.Field("popupAskAge", &LoadingController::popupAskAge);
    r.Op("ActionActiveScene", &LoadingController::ActionActiveScene);
}

}  // namespace game
