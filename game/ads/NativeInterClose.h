#pragma once
// The native interstitial's close countdown: after a second the countdown shows and runs down
// by 0.02 every frame; at zero the close button appears. The countdown is not reset between
// showings, so a later showing offers the button a second after it opens.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class NativeInterClose : public engine::Behaviour {
  public:
    engine::Ref<engine::ui::Text> countDownText;
    engine::Ref<engine::GameObject> countDownObj;
    engine::Ref<engine::GameObject> groupInfor;
    engine::Ref<engine::ui::Button> btnClose;
    bool stopCountdown = false;
    float _countdown = 5;
    bool isShowGroupInfor = false;

    void Show();
    void Pause() { stopCountdown = true; }
    void UnPause() { stopCountdown = false; }
    void Reset() { stopCountdown = false; }
    void Stop();
    void ShowPopupGroupInfor();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Countdown();
    void CloseClicked();
    engine::RoutineHandle _countdownCoroutine;
};

}  // namespace game
