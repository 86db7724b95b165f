/*
 * Switches a door's closed sprite and plays its sound, according to a state flag and the character
 * that ran last.
 */
#include "game/mechanics/DoorCheck.h"

#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/KidAnimations.h"
#include "game/mechanics/LevelAudio.h"

namespace game {

void DoorCheck::ShowDoor(bool state, KidAnimations* _lastKid) {
    lastKid = _lastKid;
    // Closed needs all three: the flag, a character and its finished run. Any other case opens the
    // door and plays the sound.
    const bool closed = state && lastKid && lastKid->isRunningDone;
    if (spriteRenderer) spriteRenderer->SetEnabled(closed);
    if (closed) return;
    if (LevelAudio* sound = levelAudio.get()) sound->PlaySound();
}

VORN_REFLECT(DoorCheck) {
    r.Field("spriteRenderer", &DoorCheck::spriteRenderer);
    r.Field("levelAudio", &DoorCheck::levelAudio);
    r.Field("lastKid", &DoorCheck::lastKid);
    // The operation takes only the flag, so the character remembered from the last call is used.
    r.Op("ShowDoor", [](DoorCheck& self, bool state) { self.ShowDoor(state, self.lastKid.get()); });
}

}  // namespace game
