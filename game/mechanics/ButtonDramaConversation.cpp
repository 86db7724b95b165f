/*
 * Connects an answer button with its dialogue: ShowAnswer puts the stored answer's words on the
 * label, and a press hands the same answer to the dialogue.
 */
#include "game/mechanics/ButtonDramaConversation.h"

#include "engine/reflect/Reflect.h"
#include "game/mechanics/DramaConversation.h"
#include "game/mechanics/LevelControl.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

void ButtonDramaConversation::ShowAnswer() {
    // Without a label there is nothing to show, and the answer can still be given.
    if (auto* text = uiLocalizationComponent.get()) {
        text->wordID = drameChooseAnswer.wordChooseAnswer;
        text->Refresh();
    }
}

void ButtonDramaConversation::OnPointerDown(const engine::PointerEventData&) {
    // A press while the level refuses control makes no sound and gives no answer.
    if (!ControllingLevel()) return;
    PlayMechanicSound(MechanicSound::PickItem);
    // The sound has already played by now, so a button without a dialogue is still heard.
    if (DramaConversation* dialogue = dramaConversation.get())
        dialogue->GetAnswer(drameChooseAnswer);
}

VORN_REFLECT(ButtonDramaConversation) {
    r.Field("uiLocalizationComponent", &ButtonDramaConversation::uiLocalizationComponent);
    r.Field("dramaConversation", &ButtonDramaConversation::dramaConversation);
    r.Field("drameChooseAnswer", &ButtonDramaConversation::drameChooseAnswer);
    r.Op("ShowAnswer", &ButtonDramaConversation::ShowAnswer);
}

}  // namespace game
