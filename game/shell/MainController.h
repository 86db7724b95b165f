#pragma once
// The one persistent controller of the run: starts the toolkit services, creates the ads facade
// once the remote configuration is fetched, measures the device and holds the run-wide counters
// and flags the ad policy reads. Nothing here is persisted.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class TeskMobileAdImplement;

class MainController : public engine::Behaviour {
public:
    // The first controller of the run; later ones destroy themselves.
    static inline engine::Ref<MainController> instance;
    static MainController* Instance() { return instance.get(); }

    engine::Ref<engine::GameObject> _inGameDebugObj;
    bool IsTablet = false;
    int aspectRatio = 0;
    bool isLoadingDone = false;
    bool isShowingMrec = false;
    int countLevelCompleted = 0;
    int countLevelNativeHome = 0;
    int countLevelNativeWin = 0;
    bool isInGamePlay = false;
    std::function<void()> onClosedAoa;

    // None until the remote-configuration fetch has completed.
    TeskMobileAdImplement* adsController() const { return _adsController.get(); }

    bool IsCanCheckInternet() const { return isLoadingDone; }
    // Runs onClosedAoa after the ends of the next two frames.
    void CallBackAoAAds();
    void ActionShowloading();
    void HideFadeLoading();
    void CheckTablet();
    void InitPluginsAfterRemoteFetchDone();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void InitAds();

    std::shared_ptr<TeskMobileAdImplement> _adsController;
    bool duplicate_ = false;
    bool fetchHandled_ = false;
};

}  // namespace game
