#pragma once
// The loading overlay shown while a full-screen advert is being prepared. The game may replace
// the overlay with its own cover through the two callbacks.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace VornToolKit {

class VornCommonPopupLoading : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> IconAds;  // shown when the overlay announces an advert
    std::function<void()> actionCustomAdLoading;
    std::function<void()> actionHideCustomLoading;

    // Shows the overlay; it hides itself after timeOut seconds of real time. A second call
    // restarts the wait.
    void ShowLoading(bool isHasIconAd, float timeOut);
    void HideLoading();

  private:
    engine::Routine HideAfter(float timeOut);
    engine::RoutineHandle hideRoutine_;
};

}  // namespace VornToolKit
