/*
 * Rocks a seesaw by tweening its local z rotation, and counts babies as they sit down. All motion
 * goes through the tweens of this transform, so each new tilt first kills the running one.
 */
#include "game/levels/Level53SewSaw.h"

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

namespace {
constexpr int kBabies = 2;
}

void Level53SewSaw::OnDisable() {
    // The rocking loop has no end of its own, so it must be killed here.
    engine::Tweens::Kill(transform());
}

// To one side, then back and forth between the two sides (a yoyo, so no loop ever snaps back).
void Level53SewSaw::SeeSawLoop() {
    // The yoyo swings between its start and end angles, so it has to start from one side; started
    // level, it would rock only between 0 and +rotationAngle.
    Tilt(-rotationAngle, [self = engine::Ref<Level53SewSaw>(this)] {
        if (!self) return;
        engine::DOLocalRotate(self->transform(), {0, 0, self->rotationAngle}, self->duration)
            .SetEase(self->easeType)
            .SetLoops(-1, engine::LoopType::Yoyo);
    });
}

void Level53SewSaw::Tilt(float z, std::function<void()> done) {
    engine::Tweens::Kill(transform());
    engine::DOLocalRotate(transform(), {0, 0, z}, duration)
        .SetEase(easeType)
        .OnComplete([done = std::move(done)] {
            if (done) done();
        });
}

void Level53SewSaw::SeeSawRight(std::function<void()> actionCompleted) {
    Tilt(-rotationAngle, std::move(actionCompleted));
}

void Level53SewSaw::SeeSawLeft(std::function<void()> actionCompleted) {
    Tilt(rotationAngle, std::move(actionCompleted));
}

void Level53SewSaw::Baby(int side) {
    if (isCompleted) return;
    ++count;
    engine::Tweens::Kill(transform());
    // With the default angle, a first baby on the right gives Tilt(-15) and the seesaw stays
    // there.
    if (count < kBabies) {
        Tilt(side * rotationAngle, nullptr);
        return;
    }
    // Set before the event, so a listener that calls back into Baby is ignored.
    isCompleted = true;
    SeeSawLoop();
    actionCompleted.Invoke();
}

VORN_REFLECT(Level53SewSaw) {
    using C = Level53SewSaw;
    r.Field("rotationAngle", &C::rotationAngle);
    r.Field("duration", &C::duration);
    r.Field("easeType", &C::easeType);
    r.Field("count", &C::count);
    r.Field("isCompleted", &C::isCompleted);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("ActionBabyRight", &C::ActionBabyRight);
    r.Op("ActionBabyLeft", &C::ActionBabyLeft);
    r.Op("SeeSawLoop", &C::SeeSawLoop);
    // An op has no callback to give, so it passes null, which Tilt checks for.
    r.Op("SeeSawRight", [](C& self) { self.SeeSawRight(nullptr); });
    r.Op("SeeSawLeft", [](C& self) { self.SeeSawLeft(nullptr); });
}

}  // namespace game
