#pragma once
// Shows the current step's hint for one hint credit (or a rewarded advert without credits) and
// the whole answer for a rewarded advert. Pauses the level while open.
#include <string>

#include "engine/core/GameObject.h"
#include "game/popups/AnimationPopup.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace game {

class PopupHint : public AnimationPopup {
public:
    engine::Ref<engine::ui::Text> txtHint;
    engine::Ref<engine::ui::Text> txtLevelHint;
    engine::Ref<engine::ui::Button> btnViewPrompts;
    engine::Ref<engine::ui::Button> btnViewAnswers;
    engine::Ref<engine::ui::Image> imgHint;
    engine::Ref<engine::GameObject> objAdsViewPrompts;
    engine::Ref<engine::GameObject> contentButtons;
    engine::Ref<engine::GameObject> contentHint;
    engine::Ref<engine::GameObject> contentHintText;

    void RefreshView();
    void OnViewPromptsClick();
    void OnViewAnswersClick();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Reveal(const std::string& text);
};

}  // namespace game
