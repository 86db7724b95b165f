#pragma once
// The age gate of the boot scene: the player picks an age and accepts the privacy policy; only
// then can they continue, which lets the game scene in before the loading bar is full. The age
// chosen is not stored and changes no ad setting.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include <memory>

#include "engine/render/Sprite.h"

namespace engine::ui {
class Button;
class Toggle;
}  // namespace engine::ui

namespace game {

class PopupAskAge : public engine::Behaviour {
  public:
    engine::Color colorTextDefault = engine::Color::white();
    std::shared_ptr<engine::Sprite> sprEnable, sprDisable;
    engine::Ref<engine::ui::Toggle> acceptPolicyToggle;
    engine::Ref<engine::ui::Button> btnOver, btnUnder, btnPolicy, btnContinue;
    bool isClickSelectAge = false;
    bool _complete = false;  // not used
    float _timer = 0;        // not used

    void Start() override;
    void Continue();

  private:
    void ChooseAge(bool over);
    void UpdateContinue();
};

}  // namespace game
