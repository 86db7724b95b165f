#pragma once
// The game's one door to adverts: adds the game's own conditions (debug mode, the run-wide
// switch that allows adverts) to the toolkit's ad layer, remembers what runs after an app-open
// advert, keeps the main controller's MREC flag, counts watched rewarded videos and forwards
// every advert life-cycle event to analytics. Created once per run by the main controller after
// the remote fetch; creating it starts the ad layer. Keeps no state of its own.
#include <functional>
#include <string_view>

namespace game {

class TeskMobileAdImplement {
  public:
    using Callback = std::function<void()>;

    // Subscribes the analytics bridge, starts the ad layer and sets the boot placements.
    TeskMobileAdImplement();
    // Stops the ad layer from calling back into this facade.
    ~TeskMobileAdImplement();
    TeskMobileAdImplement(const TeskMobileAdImplement&) = delete;
    TeskMobileAdImplement& operator=(const TeskMobileAdImplement&) = delete;

    // onClosed (may be empty) runs once, when the interstitial closes or when none is shown.
    void ShowInterstitial(std::string_view position, Callback onClosed);
    // onRewarded runs only when the reward is earned (at once in debug mode).
    void ShowRewardedVideo(std::string_view position, Callback onRewarded);
    // Without the usual frequency rules; onDone runs after the advert (at once when adverts are
    // not allowed). Only the latest onDone is remembered.
    void ShowAppOpen(std::string_view position, Callback onDone);
    void ShowBanner();
    void ShowMrecAds();
    void HideMrecAds();
    // Hides the MREC view but keeps the main controller's flag.
    void HideMrecAdsWhenFading();
    // Closes the native interstitial and brings the banner back.
    void HideNativeInter();
};

}  // namespace game
