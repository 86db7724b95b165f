/*
 * Shows and hides the bubble object that BubbleOf finds for a text, and can give the text a new
 * line.
 */
#include "game/mechanics/Bubble.h"

#include "engine/core/GameObject.h"
#include "game/mechanics/LevelControl.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

namespace {

void SetBubbleActive(VornToolKit::UILocalizationComponent* text, bool active) {
    if (!text) return;
    if (engine::GameObject* bubble = BubbleOf(*text)) bubble->SetActive(active);
}

}  // namespace

void ShowBubble(VornToolKit::UILocalizationComponent* text) {
    SetBubbleActive(text, true);
}

void ShowBubble(VornToolKit::UILocalizationComponent* text, VornToolKit::WordIDs word) {
    if (!text) return;
    // The bubble is activated before the line changes, so Refresh runs with it already switched
    // on.
    SetBubbleActive(text, true);
    text->wordID = word;
    // Setting wordID is followed by Refresh so that the shown text catches up with it.
    text->Refresh();
}

void HideBubble(VornToolKit::UILocalizationComponent* text) {
    SetBubbleActive(text, false);
}

}  // namespace game
