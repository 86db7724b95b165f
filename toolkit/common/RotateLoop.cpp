/*
 * Adds rotateSpeed times the step to the local z angle on each Update, so -200 at the fixed 0.02 s
 * step turns the object by -4 degrees per frame.
 */
#include "toolkit/common/RotateLoop.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace VornToolKit {

VORN_REFLECT(RotateLoop) {
    r.Field("rotateSpeed", &RotateLoop::rotateSpeed);
    r.Field("useUnscaleTime", &RotateLoop::useUnscaleTime);
}

void RotateLoop::Update() {
    const float step = useUnscaleTime ? 0.02f : engine::Time::deltaTime();
    engine::Vec3 euler = transform().localEulerAngles();
    euler.z += rotateSpeed * step;
    transform().SetLocalEulerAngles(euler);
}

}  // namespace VornToolKit
