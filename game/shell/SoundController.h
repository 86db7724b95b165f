#pragma once
// The game's one audio owner: an effects source and a music source, the fixed set of clips,
// the click sound of buttons and the haptic pulses, honouring the player's switches. Survives
// scene loads, so music continues across levels and menus.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioClip;
class AudioSource;
namespace ui {
class Button;
}
}  // namespace engine

namespace game {

class SoundController : public engine::Behaviour {
public:
    using Clip = std::shared_ptr<const engine::AudioClip>;

    Clip sfx_button_click;
    Clip sfx_win;
    Clip sfx_lose;
    Clip sfx_timeOut;
    Clip sfx_pick_item;
    Clip sfx_changepose;
    Clip sfx_tick;
    Clip sfx_notice_lose;
    Clip bg_ingame;
    Clip bg_menu;
    engine::Ref<engine::AudioSource> audioSourceSFX;
    engine::Ref<engine::AudioSource> audioSourceBG;
    static inline engine::Ref<SoundController> instance;
    static SoundController* Instance() { return instance.get(); }
    engine::Event<> actionSfxOn;
    engine::Event<> actionSfxOff;
    std::function<void()> soundClickAction;

    void SettingSound(bool on);
    void SettingMusic(bool on);
    void PlaySound(const Clip& clip);
    void PlaySoundBG();
    void PlaySoundBG(const Clip& clip);
    void StopSoundBG();
    void StopSoundFX();
    void StopSound();
    void AddSoundForButtons(engine::GameObject& root);
    void AddSoundForButton(engine::ui::Button& button);
    void VibrateLightFeedBack();
    void VibrateMediumFeedBack();
    void VibrateHeavyFeedback();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool duplicate_ = false;
    engine::EventHandle soundSwitch_{}, musicSwitch_{};
};

}  // namespace game
