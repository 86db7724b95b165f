#pragma once
// A scene-event target that speaks one line through the level's narration bubble.
#include "engine/core/Component.h"
#include "toolkit/localization/WordIDs.h"

namespace game {

class TextTalk : public engine::Behaviour {
  public:
    VornToolKit::WordIDs wordID = VornToolKit::WordIDs::IDNONE;

    // Through the level scene root; nothing for IDNONE.
    void ShowTalkText();
};

}  // namespace game
