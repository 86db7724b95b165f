/*
 * Each activation starts Show, which announces itself, locks the listed objects, fills in the
 * text, waits, and then undoes the lock and deactivates its own object. The flag locked_ links
 * Show with OnDisable, so the unlock happens once whether the bubble runs its full time or is cut
 * short.
 */
#include "game/mechanics/LevelBubble.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/LevelAudio.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace game {

void LevelBubble::OnEnable() {
    StartCoroutine(Show());
}

// A bubble switched off early still gives the player the objects back.
void LevelBubble::OnDisable() {
    if (locked_) Lock(false);
}

void LevelBubble::Lock(bool locked) {
    locked_ = locked;
    for (const auto& d : dragDrops)
        if (DragDrop* drag = d.get()) drag->allowRightPos = !locked;
    for (const auto& c : dragDropCollisions)
        if (DragDropCollision* item = c.get()) item->allowToRightPos = !locked;
}

engine::Routine LevelBubble::Show() {
    actionStartShow.Invoke();
    Lock(true);
    if (auto* text = uiLocalizationComponent.get()) {
        text->wordID = wordIDs;
        text->Refresh();
    }
    // The clip's length overwrites showTime itself, so the configured value counts only when no
    // voice is assigned.
    if (LevelAudio* voice = levelAudio.get()) showTime = PlayVoiceLine(voice);
    co_await engine::WaitForSeconds(showTime);
    actionEndShow.Invoke();
    // Unlocked before the object is deactivated, so OnDisable finds locked_ false and has nothing
    // left to do. Listeners of actionEndShow still run with the objects locked.
    Lock(false);
    gameObject().SetActive(false);
}

VORN_REFLECT(LevelBubble) {
    using C = LevelBubble;
    r.Field("wordIDs", &C::wordIDs);
    r.Field("uiLocalizationComponent", &C::uiLocalizationComponent);
    r.Field("showTime", &C::showTime);
    r.Field("levelAudio", &C::levelAudio);
    r.Field("dragDrops", &C::dragDrops);
    r.Field("dragDropCollisions", &C::dragDropCollisions);
    r.Field("actionStartShow", &C::actionStartShow);
    r.Field("actionEndShow", &C::actionEndShow);
}

}  // namespace game
