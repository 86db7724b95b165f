#pragma once
// An answer button of a dialogue: shows its answer's short text and, pressed while the level
// allows control, plays the pick-up sound and gives the answer to its dialogue.
#include "engine/core/Component.h"
#include "game/mechanics/DramaContent.h"

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

class DramaConversation;

class ButtonDramaConversation : public engine::Behaviour {
  public:
    engine::Ref<VornToolKit::UILocalizationComponent> uiLocalizationComponent;
    engine::Ref<DramaConversation> dramaConversation;
    DrameChooseAnswer drameChooseAnswer;

    void ShowAnswer();

    void OnPointerDown(const engine::PointerEventData& e) override;
};

}  // namespace game
