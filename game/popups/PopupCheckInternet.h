#pragma once
// Watches the connection while a level is played; when it is lost it pauses the level until a
// re-check finds it again. Never shows on the home menu, during the boot or with offline play.
#include "engine/core/GameObject.h"
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Button;
}

namespace game {

class PopupCheckInternet : public AnimationPopup {
public:
    bool isCheckingInternet = false;
    bool isChecking = false;
    float timeOutCheck = 2.5f;
    engine::Ref<engine::GameObject> contentPopup;
    engine::Ref<engine::GameObject> contentLoading;
    engine::Ref<engine::ui::Button> btnOk;

    void ReFresh();
    void ShowLoading();
    void PauseGame();
    void ResumeGame();

    void Awake() override;
    void Update() override;

private:
    engine::Routine Recheck();
};

}  // namespace game
