#pragma once
// A character's speech bubble is the grandparent scene object of its text (BubbleOf); these
// show it with a line, set and refreshed through the localization layer, and hide it.
#include "toolkit/localization/WordIDs.h"

namespace VornToolKit {
class UILocalizationComponent;
}

namespace game {

// Each does nothing without a text.
void ShowBubble(VornToolKit::UILocalizationComponent* text, VornToolKit::WordIDs word);
void ShowBubble(VornToolKit::UILocalizationComponent* text);
void HideBubble(VornToolKit::UILocalizationComponent* text);

}  // namespace game
