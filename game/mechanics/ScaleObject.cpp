/*
 * Queues one delayed tween to unit scale when the component starts. No starting scale is set here,
 * so the growth begins from whatever scale the object already has.
 */
#include "game/mechanics/ScaleObject.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ScaleObject::Start() {
    ScaleAction();
}

void ScaleObject::ScaleAction() {
    engine::DOScale(transform(), engine::Vec3::one(), timeAnim).SetDelay(delayTime);
}

VORN_REFLECT(ScaleObject) {
    r.Field("timeAnim", &ScaleObject::timeAnim);
    r.Field("delayTime", &ScaleObject::delayTime);
    r.Op("ScaleAction", &ScaleObject::ScaleAction);
}

}  // namespace game
