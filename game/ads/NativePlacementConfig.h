#pragma once
// How often the home screen and the win popup may show their native advert: the first showing
// after a few wins, then one showing per so many wins, counted by the main controller.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

// The shared rule: the first showing needs `showFirst` counted wins and keeps the count; later
// showings need `frequency` and restart it.
bool NativePlacementAllows(int& count, bool& isShowFirst, int showFirst, int frequency);

class NativeHomeConfig : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> nativeAds;
    bool isShowFirst = false;

    bool AvailableShowNativehome();
    void OnEnable() override;
    void OnDisable() override;
};

// Decided 0.2 s (game time) after it is switched on.
class NativeWinConfig : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> nativeAds;
    bool isShowFirst = false;

    bool AvailableShowNativeWin();
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace game
