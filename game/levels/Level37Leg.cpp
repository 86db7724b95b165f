/*
 * Turns a drag into an angle around a centre and places the leg at a fixed distance along it, so
 * the pointer's own distance does not matter. Down, drag and up pass the same gate and share
 * isTouching. Release tests the height first and then hands the leg to ReturnPartToGroom, with the
 * start position saved in Awake; once completed, the gate stays shut.
 */
#include "game/levels/Level37Leg.h"

#include <cmath>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "game/levels/ManChooseBride.h"
#include "game/levels/ScriptSupport.h"
#include "game/mechanics/LevelControl.h"

namespace game {

void Level37Leg::Awake() {
    originPos = transform().position();
}

bool Level37Leg::Gated() const {
    return !ControllingLevel() || isBlockTouch || IsCompleted;
}

void Level37Leg::OnPointerDown(const engine::PointerEventData& e) {
    if (Gated()) return;
    // Stops a return move still under way, which would otherwise pull against the drag.
    engine::Tweens::Kill(transform());
    PlayMechanicSound(MechanicSound::PickItem);
    isTouching = true;
    deltaPos = PointerWorldPoint(e) - transform().position();
}

void Level37Leg::OnPointerDrag(const engine::PointerEventData& e) {
    if (Gated() || !isTouching) return;
    const engine::Vec3 center = centerLeg ? centerLeg->position() : originPos;
    const engine::Vec3 p = PointerWorldPoint(e);
    float a = std::atan2(p.y - center.y, p.x - center.x);
    // atan2 gives -π to π, and this shifts the negative half up. A pointer straight below the
    // centre gives -π/2, stored as 3π/2, and the leg hangs `_distanceMax` below the centre.
    if (a < 0) a += 2 * std::numbers::pi_v<float>;
    angle = a;
    transform().SetPosition(
        {center.x + std::cos(angle) * _distanceMax, center.y + std::sin(angle) * _distanceMax, 0});
}

void Level37Leg::OnPointerUp(const engine::PointerEventData&) {
    if (Gated()) return;
    isTouching = false;
    // The height is read in the parent's space, although the drag sets a world position, so
    // `_yTarget` must be measured there. With 6.8, a release at 7 completes and one at 6.5 only
    // swings back. This has to come before the return, which moves the leg.
    if (transform().localPosition().y >= _yTarget && canCheckWin) {
        IsCompleted = true;
        actionCompleted.Invoke();
    }
    ReturnPartToGroom(transform(), originPos, timeMove);
}

VORN_REFLECT(Level37Leg) {
    using C = Level37Leg;
    r.Field("centerLeg", &C::centerLeg);
    r.Field("_distanceMax", &C::_distanceMax);
    r.Field("_yTarget", &C::_yTarget);
    r.Field("timeMove", &C::timeMove);
    r.Field("canCheckWin", &C::canCheckWin);
    r.Field("isBlockTouch", &C::isBlockTouch);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("SetBlockTouch", &C::SetBlockTouch);
    r.Op("RemoveBlockTouch", &C::RemoveBlockTouch);
}

}  // namespace game
