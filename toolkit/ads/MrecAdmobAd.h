#pragma once
// The AdMob medium rectangle the game shows over its screens, at a position computed from the
// screen: centred, above the bottom safe edge by a device-dependent offset.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "toolkit/ads/MainThreadQueue.h"
#include "toolkit/analytics/AdEventData.h"

namespace sdk::admob { class AdView; }

namespace VornToolKit {

class Advertisements;

// Where the view goes, in dp from the top-left corner, and the screen in dp.
struct MrecLayout {
    int x = 0, y = 0, widthDp = 0, heightDp = 0;
};
// From the screen in pixels, its dpi, its safe area (pixels from the bottom-left) and the
// device class.
MrecLayout ComputeMrecLayout(int screenWidth, int screenHeight, float dpi, float safeBottom,
                             float safeHeight, bool tablet, int aspectRatio);

class MrecAdmobAd : public engine::Behaviour {
  public:
    static inline engine::Ref<MrecAdmobAd> instance;

    std::string mrecAdmobId;
    std::string adSourceName;
    bool debug = false;

    MrecAdmobAd();
    ~MrecAdmobAd() override;

    void ShowMrecAdmob();
    void HideMrecAdmob();
    void DestroyAd();
    void CallBackRemoeAds();
    bool HasView() const { return _bannerView != nullptr; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    class Listener;
    void OnLoaded();
    void OnFailed(const std::string& message);
    void OnPaid(const std::string& currency, std::int64_t micros, const std::string& precision);
    void Debug(std::string_view line) const;
    void Report(void (Advertisements::*handler)(AdEventData), const char* action, std::string error = {});
    void LoadMrec();
    void CreateMrecAdmob();

    std::shared_ptr<MainThreadQueue> queue_ = std::make_shared<MainThreadQueue>();
    std::unique_ptr<sdk::admob::AdView> _bannerView;
    std::unique_ptr<Listener> listener_;
    bool idRead_ = false;
    engine::EventHandle removeAdsHandle_ = 0;
};

}  // namespace VornToolKit
