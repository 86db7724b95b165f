#pragma once
// The toolkit's stand-alone demonstration: starts Firebase and, once the remote values are in,
// the ad layer; reports every advert step and paid impression; its buttons show each format
// while it is available.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace VornToolKit {

class Implementation : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Button> btnInterstitial, btnRewarded, btnAppOpen, btnShowBanner, btnHideBanner;
    engine::Ref<engine::ui::Text> coinText;
    int coins = 0;

    void ShowInterstitial();
    void ShowRewarded();
    void ShowAppOpen();
    void ShowBanner();
    void HideBanner();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace VornToolKit
