/*
 * Passes a stored word ID to the level loader for display; with no LevelLoader instance the
 * request is dropped silently.
 */
#include "game/mechanics/TextTalk.h"

#include "engine/reflect/Reflect.h"
#include "game/shell/LevelLoader.h"

namespace game {

void TextTalk::ShowTalkText() {
    if (wordID == VornToolKit::WordIDs::IDNONE) return;
    if (LevelLoader* root = LevelLoader::instance.get()) root->ShowTalkText(wordID);
}

VORN_REFLECT(TextTalk) {
    r.Field("wordID", &TextTalk::wordID);
    r.Op("ShowTalkText", &TextTalk::ShowTalkText);
}

}  // namespace game
