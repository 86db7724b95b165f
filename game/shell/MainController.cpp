/*
 * Brings up the run's services and keeps a single controller alive across scenes. Awake settles
 * which controller stays, and Start initializes the toolkit, passes the default settings to the
 * remote configuration and subscribes to the end of its fetch. When the fetch is done, the fetched
 * values go into GameData and the ads facade is created. Start covers a fetch that ended before
 * the subscription, with fetchHandled_ preventing a second pass. The remaining methods measure the
 * device, delay the app-open closing callback and pass loading requests to the fade screen.
 */
#include "game/shell/MainController.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "game/ads/TeskMobileAdImplement.h"
#include "game/shell/FadeController.h"
#include "game/shell/GameData.h"
#include "game/shell/GameDataRemote.h"
#include "game/shell/GameUtilities.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornFacebook.h"
#include "toolkit/analytics/VornFirebase.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonCanvas.h"
#include "toolkit/common/RateGameManager.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace game {

void MainController::Awake() {
    if (instance && instance.get() != this) {
        // Remembered because Start and OnDestroy may still run on the object being destroyed; both
        // return early on this flag, so a duplicate neither starts the services again nor touches
        // the event lists.
        duplicate_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    instance = this;
    engine::DontDestroyOnLoad(gameObject());
}

void MainController::Start() {
    if (duplicate_) return;
    engine::log::Info("Init Main Controller");
    engine::Application::vSyncCount = 0;
    engine::Application::targetFrameRate = 60;
    engine::Screen::sleepTimeout = 0;
    engine::Screen::sleepTimeout = -1;

    // The lambda asks for the remote configuration each time it is called, so it returns the
    // current order, or an empty string while there is no configuration.
    VornToolKit::RateGameManager::remoteRateOrder = [] {
        auto* remote = VornToolKit::VornFirebase::RemoteConfig();
        return remote ? remote->RateOrderJson : std::string{};
    };
    VornToolKit::VornFirebase::Initialize();
    VornToolKit::VornFacebook::Initialize();
    VornToolKit::VornAdjust::Initialize();

    auto* firebase = VornToolKit::VornFirebase::Instance();
    if (auto* remote = VornToolKit::VornFirebase::RemoteConfig()) SetDefaultConfigs(GameData::Instance(), *remote);
    if (firebase) {
        firebase->OnFirebaseInitializedEvent.Add([](bool) {}, this);
        // The handler is stored under this as its key, which OnDestroy uses to remove it; left in
        // place, it would call into a destroyed controller.
        firebase->OnRemoteFetchDoneEvent.Add([this] { InitPluginsAfterRemoteFetchDone(); }, this);
    }
    // A bootstrap with Firebase switched off finishes its fetch inside Initialize, before the
    // handler above exists: the facade must still be created.
    if (auto* remote = VornToolKit::VornFirebase::RemoteConfig(); remote && remote->IsFetchDone() && !fetchHandled_)
        InitPluginsAfterRemoteFetchDone();

    if (auto* debugObj = _inGameDebugObj.get()) debugObj->SetActive(!VornToolKit::VornCommonConst::DisableInGameDebug);
    CheckTablet();
}

void MainController::OnDestroy() {
    if (duplicate_) return;
    // The slot, not Instance(): a run being torn down must not create the service again.
    if (auto* firebase = VornToolKit::VornFirebase::instance.get()) {
        firebase->OnFirebaseInitializedEvent.RemoveKey(this);
        firebase->OnRemoteFetchDoneEvent.RemoveKey(this);
    }
}

void MainController::CheckTablet() {
    const int w = engine::Screen::width();
    const int h = engine::Screen::height();
    // Keeps the divisor at 1 or more, so a screen reported with zero size does not divide by zero.
    const int shorter = std::max(1, std::min(w, h));
    // Integer division drops the fraction: 2048 by 1536 gives 1, 1920 by 1080 also gives 1, and
    // 2400 by 1080 gives 2.
    aspectRatio = std::max(w, h) / shorter;
    char line[96];
    std::snprintf(line, sizeof line, "====> %d === %g", aspectRatio, h != 0 ? static_cast<double>(w) / h : 0.0);
    engine::log::Info(line);
    // Both conditions must hold. A large screen whose long side is at least twice the short one is
    // not counted as a tablet, because its ratio is 2 or more.
    IsTablet = GameUtilities::DeviceDiagonalSizeInInches() > 6.5f && aspectRatio < 2;
}

void MainController::InitPluginsAfterRemoteFetchDone() {
    // Set first so that the check at the end of Start does not repeat this work when the event has
    // already delivered it.
    fetchHandled_ = true;
    // GameData is updated before InitAds, so the facade is built after the fetched values are in
    // place.
    if (auto* remote = VornToolKit::VornFirebase::RemoteConfig()) UpdateConfigsFromRemote(GameData::Instance(), *remote);
    InitAds();
}

void MainController::InitAds() {
    // Created once; a later call keeps the existing facade and only assigns the two loading
    // callbacks again. Until then adsController() returns null, and callers have to test for it.
    if (!_adsController) _adsController = std::make_shared<TeskMobileAdImplement>();
    if (auto* canvas = VornToolKit::VornCommon::UI()) {
        if (auto* loading = canvas->PopupLoading.get()) {
            loading->actionCustomAdLoading = [this] { ActionShowloading(); };
            loading->actionHideCustomLoading = [this] { HideFadeLoading(); };
        }
    }
}

void MainController::CallBackAoAAds() {
    if (!onClosedAoa) return;
    // The controller is passed as a parameter and not captured: parameters are copied into the
    // coroutine's frame, while captures would die with the temporary lambda before the routine
    // resumes.
    StartCoroutine([](MainController* self) -> engine::Routine {
        co_await engine::WaitForEndOfFrame();
        co_await engine::WaitForEndOfFrame();
        // Tested again because the callback may have been cleared during the two frames of
        // waiting. It is not cleared here, so a later CallBackAoAAds runs it once more.
        if (self->onClosedAoa) self->onClosedAoa();
    }(this));
}

void MainController::ActionShowloading() {
    if (auto* fade = FadeController::instance.get()) fade->ShowFadeLoading(nullptr);
}

void MainController::HideFadeLoading() {
    if (auto* fade = FadeController::instance.get()) fade->HideFadeLoading();
}

VORN_REFLECT(MainController) {
    r.Field("_inGameDebugObj", &MainController::_inGameDebugObj);
    r.Field("IsTablet", &MainController::IsTablet);
    r.Field("aspectRatio", &MainController::aspectRatio);
    r.Field("isLoadingDone", &MainController::isLoadingDone);
    r.Field("isShowingMrec", &MainController::isShowingMrec);
    r.Field("countLevelCompleted", &MainController::countLevelCompleted);
    r.Field("countLevelNativeHome", &MainController::countLevelNativeHome);
    r.Field("countLevelNativeWin", &MainController::countLevelNativeWin);
    r.Field("isInGamePlay", &MainController::isInGamePlay);
    r.Op("CallBackAoAAds", &MainController::CallBackAoAAds);
    r.Op("ActionShowloading", &MainController::ActionShowloading);
    r.Op("HideFadeLoading", &MainController::HideFadeLoading);
}

}  // namespace game
