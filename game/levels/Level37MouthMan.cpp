/*
 * Lets the mouth be dragged freely and completes when it is let go over a bride. The trigger
 * callbacks only record the overlap in isCollision and currentCollidion; OnPointerUp judges it,
 * clears it and sends the mouth back to the position saved in Awake. Completing shuts the gate for
 * all later touches.
 */
#include "game/levels/Level37MouthMan.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/levels/ManChooseBride.h"
#include "game/levels/ScriptSupport.h"
#include "game/mechanics/LevelControl.h"

namespace game {

namespace {
constexpr const char* kBrideTag = "Player";
}

void Level37MouthMan::Awake() {
    originPos = transform().position();
}

bool Level37MouthMan::Gated() const {
    return !ControllingLevel() || isBlockTouch || IsCompleted;
}

void Level37MouthMan::OnPointerDown(const engine::PointerEventData& e) {
    if (Gated()) return;
    // Stops a return move still under way, so it cannot fight the drag.
    engine::Tweens::Kill(transform());
    if (ManChooseBride* groom = ManChooseBride::instace.get()) groom->PlayAnim(groom->Kiss);
    PlayMechanicSound(MechanicSound::PickItem);
    isTouching = true;
    // Keeps the grab offset so the mouth does not jump to the pointer: grabbed at (3, 2) while at
    // (2, 2), the offset is (1, 0), and dragging to (5, 4) puts it at (4, 4).
    deltaPos = PointerWorldPoint(e) - transform().position();
}

void Level37MouthMan::OnPointerDrag(const engine::PointerEventData& e) {
    if (Gated() || !isTouching) return;
    const engine::Vec3 p = PointerWorldPoint(e) - deltaPos;
    transform().SetPosition({p.x, p.y, 0});
}

void Level37MouthMan::OnTriggerStay2D(engine::Collider2D& other) {
    // Overlaps count only during a drag, so a bride touched while the mouth swings back is not
    // recorded. With several brides, the latest one reported is kept.
    if (!isTouching || IsCompleted || !other.CompareTag(kBrideTag)) return;
    currentCollidion = &other;
    isCollision = true;
}

void Level37MouthMan::OnTriggerExit2D(engine::Collider2D& other) {
    // Leaving some other bride must not cancel the overlap with the recorded one.
    if (other.CompareTag(kBrideTag) && currentCollidion.get() == &other) isCollision = false;
}

void Level37MouthMan::OnPointerUp(const engine::PointerEventData&) {
    if (Gated()) return;
    isTouching = false;
    if (isCollision && canCheckWin && currentCollidion) {
        IsCompleted = true;
        actionCompleted.Invoke();
    }
    // Cleared on each release, so the next grab has to find a bride again before it can score.
    isCollision = false;
    ReturnPartToGroom(transform(), originPos, timeMove);
}

VORN_REFLECT(Level37MouthMan) {
    using C = Level37MouthMan;
    r.Field("timeMove", &C::timeMove);
    r.Field("canCheckWin", &C::canCheckWin);
    r.Field("isBlockTouch", &C::isBlockTouch);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("SetBlockTouch", &C::SetBlockTouch);
    r.Op("RemoveBlockTouch", &C::RemoveBlockTouch);
}

}  // namespace game
