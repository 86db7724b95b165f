/*
 * Collects the waypoint positions, validates the path type and starts a single linear tween held
 * in move_. That handle lets a new call or a disable end the move in progress.
 */
#include "game/mechanics/ObjectMovePath.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"

namespace game {

void ObjectMovePath::MoveAlongPath() {
    std::vector<engine::Vec3> points;
    points.reserve(waypoints.size());
    // Missing waypoints are skipped, so the path joins their neighbours directly.
    for (auto& w : waypoints)
        if (w) points.push_back(w->position());
    engine::PathType type = engine::PathType::CatmullRom;
    // The number comes from scene data, so its range is checked before the cast to the enum; 3,
    // for example, logs an error and keeps Catmull-Rom.
    if (pathType >= 0 && pathType <= 2)
        type = static_cast<engine::PathType>(pathType);
    else
        engine::log::Error(gameObject().Path() + ": ObjectMovePath pathType " +
                           std::to_string(pathType) +
                           " is not 0, 1 or 2; moving along a Catmull-Rom path");
    // Two path tweens would fight over the same position, so the earlier one ends first.
    move_.Kill();
    move_ = engine::DOPath(transform(), points, duration, type).SetEase(engine::Ease::Linear);
    // An endless loop has no end to report, so actionCompleted is connected only to the single
    // run.
    if (loop)
        move_.SetLoops(-1);
    else
        move_.OnComplete([self = engine::Ref<ObjectMovePath>(this)] {
            if (self) self->actionCompleted.Invoke();
        });
}

void ObjectMovePath::OnDisable() {
    move_.Kill();
}

VORN_REFLECT(ObjectMovePath) {
    r.Field("waypoints", &ObjectMovePath::waypoints);
    r.Field("duration", &ObjectMovePath::duration);
    r.Field("loop", &ObjectMovePath::loop);
    r.Field("pathType", &ObjectMovePath::pathType);
    r.Field("actionCompleted", &ObjectMovePath::actionCompleted);
    r.Op("MoveAlongPath", &ObjectMovePath::MoveAlongPath);
}

}  // namespace game
