#pragma once
// The native interstitial screen: shows the native interstitial panel with its close countdown
// and backdrop, and always completes a request by running its callback.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui { class Canvas; }
namespace VornToolKit { class NativeInterPanel; }

namespace game {

class CustomNativeInter : public engine::Behaviour {
  public:
    static inline engine::Ref<CustomNativeInter> instance;

    engine::Ref<engine::ui::Canvas> _canvas;
    engine::Ref<VornToolKit::NativeInterPanel> nativeInterPanel;
    engine::Ref<engine::GameObject> BGNativeInter;
    std::function<void()> ActionCloseNativeInter;
    float timeShowNativeInter = 0;  // game time of the player's last close

    // onDone runs in every case: at once when no native interstitial is ready, else when the
    // player closes it.
    void ShowNativeInter(std::function<void()> onDone, bool showLoading);
    void HideNativeInter();
    void ShowBackGround();
    void HideBackGround();
    void FetchCamera();

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace game
