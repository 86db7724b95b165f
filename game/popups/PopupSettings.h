#pragma once
// Sound, music and the language; the in-game copy also offers home and retry (each after an
// interstitial) and pauses the level while open.
#include <memory>

#include "engine/core/GameObject.h"
#include "game/popups/AnimationPopup.h"

namespace engine {
class Sprite;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace game {

class PopupLanguage;

class PopupSettings : public AnimationPopup {
public:
    engine::Ref<PopupLanguage> popupLanguage;
    engine::Ref<engine::ui::Text> txtLanguage;
    engine::Ref<engine::ui::Button> btnSound;
    engine::Ref<engine::ui::Button> btnMusic;
    engine::Ref<engine::ui::Button> btnLanguage;
    std::shared_ptr<engine::Sprite> sprOn;
    std::shared_ptr<engine::Sprite> sprOff;
    bool isSettingIngame = false;
    bool allowResumeGame = true;
    engine::Ref<engine::GameObject> nativeHome;

    void SettingSound();
    void SettingMusic();
    void ShowPopupLanguage();
    void HomeClick();
    void Retry();
    void UpdateSoundView();
    void UpdateMusicView();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowSwitch(engine::ui::Button* button, bool on);
    // The level end reported when the player leaves the attempt from here.
    void ReportLeaving();
};

}  // namespace game
