#pragma once
// The door a KidAnimations character runs through: open (closed-door sprite hidden, door sound)
// while a character runs, closed again once the last one has arrived.
#include "engine/core/Component.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class KidAnimations;
class LevelAudio;

class DoorCheck : public engine::Behaviour {
  public:
    engine::Ref<engine::SpriteRenderer> spriteRenderer;  // the drawn closed door
    engine::Ref<LevelAudio> levelAudio;                  // the door sound
    engine::Ref<KidAnimations> lastKid;

    void ShowDoor(bool state, KidAnimations* _lastKid);
};

}  // namespace game
