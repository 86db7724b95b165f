#pragma once
// Shown after a won level: the level's screenshot, its closing text, home and next level.
#include "engine/core/Component.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace game {

class PopupWin : public engine::Behaviour {
public:
    static inline engine::Ref<PopupWin> instance;

    engine::Ref<engine::ui::Image> icLevel;
    engine::Ref<engine::ui::Text> txtLevelOuttroWin;
    engine::Ref<engine::ui::Button> btnHome;
    engine::Ref<engine::ui::Button> btnNextLevel;
    engine::Ref<engine::Behaviour> animBtnNext;

    void OnHomeClick();
    void OnNextLevelClick();

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
