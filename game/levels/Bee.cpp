/*
 * Starts a coroutine on creation that switches on the listed transforms one after another and
 * sends each to the target in a one-second straight move, launching the next 0.15 seconds later so
 * that flights overlap; disabling stops both launches and moves.
 */
#include "game/levels/Bee.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {
constexpr float kFlightTime = 1;
constexpr float kBetweenBees = 0.15f;
}  // namespace

void Bee::Awake() {
    StartCoroutine(Fly());
}

void Bee::OnDisable() {
    StopAllCoroutines();
    for (const auto& b : Listbee)
        if (engine::Transform* bee = b.get()) engine::Tweens::Kill(*bee);
}

engine::Routine Bee::Fly() {
    for (const auto& b : Listbee) {
        engine::Transform* bee = b.get();
        // An empty entry is skipped at once, without using up a 0.15 second gap.
        if (!bee) continue;
        bee->gameObject().SetActive(true);
        // The target's position is read at launch, so a bee does not follow a target that moves
        // later. Without a target the bee still appears but stays in place.
        if (targetBee)
            engine::DOMove(*bee, targetBee->position(), kFlightTime).SetEase(engine::Ease::Linear);
        co_await engine::WaitForSeconds(kBetweenBees);
    }
}

VORN_REFLECT(Bee) {
    r.Field("targetBee", &Bee::targetBee);
    r.Field("Listbee", &Bee::Listbee);
}

}  // namespace game
