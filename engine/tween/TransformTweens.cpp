/*
 * Creates tweens that write to a Transform, by one of three routes. Whole and OneAxis go through
 * Tweens::To, Rotation fills in a TweenSetup of its own, and Motion makes a path or shake record
 * that DOPath or DOShakePosition then completes. The property structs give Transform's accessors
 * the static Get and Set form that these routes take as template arguments, so the choice of
 * struct decides which part of the transform is written.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/tween/Properties.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

struct WorldPosition {
    static Vec3 Get(const Transform& t) { return t.position(); }
    static void Set(Transform& t, Vec3 p) { t.SetPosition(p); }
};
struct LocalPosition {
    static Vec3 Get(const Transform& t) { return t.localPosition(); }
    static void Set(Transform& t, Vec3 p) { t.SetLocalPosition(p); }
};
struct LocalScale {
    static Vec3 Get(const Transform& t) { return t.localScale(); }
    static void Set(Transform& t, Vec3 s) { t.SetLocalScale(s); }
};
struct WorldRotation {
    static Vec3 Get(const Transform& t) { return t.eulerAngles(); }
    static void Set(Transform& t, Vec3 e) { t.SetEulerAngles(e); }
};
struct LocalRotation {
    static Vec3 Get(const Transform& t) { return t.localEulerAngles(); }
    static void Set(Transform& t, Vec3 e) { t.SetLocalEulerAngles(e); }
};

template <class P>
Tween Whole(Transform& t, Vec3 value, float duration) {
    return Tweens::To<&P::Get, &P::Set>(t, value, duration);
}
// AxisOf reads the whole vector again on each write and replaces one component, so an x tween and
// a y tween can run on one transform together. Writing x = 5 over (1, 2, 3) stores (5, 2, 3). Axis
// 0 is x and any other number is y, so z can't be reached this way.
template <class P, int Axis>
Tween OneAxis(Transform& t, float value, float duration) {
    using A = AxisOf<P, Transform, Axis>;
    return Tweens::To<&A::Get, &A::Set>(t, value, duration);
}
template <class P>
Tween Rotation(Transform& t, Vec3 euler, float duration) {
    // Built by hand because the angle flag has to be in the setup before CreateTween copies it
    // into the record. With it, a turn from 350 to 10 degrees goes 20 forward, not 340 back.
    detail::TweenSetup setup = detail::PropertySetup<&P::Get, &P::Set>(t, euler, duration);
    setup.shortestAngles = true;
    return Tween(detail::CreateTween(std::move(setup)));
}

// A path or shake record moving `t` through P; the caller fills in the motion.
template <class P>
std::uint32_t Motion(detail::TweenKind kind, Transform& t, float duration) {
    // Used only for its typed getter and setter; the zero end value and the setup's duration are
    // dropped, and Create gets the duration directly.
    detail::TweenSetup setup = detail::PropertySetup<&P::Get, &P::Set>(t, Vec3{}, duration);
    detail::TweenManager& m = detail::TweenManager::Get();
    const std::uint32_t i = m.Create(kind, duration);
    m.Bind(i, t, true);
    m.hot(i).set = std::move(setup.set);
    m.cold(i).get = std::move(setup.get);
    return i;
}

}  // namespace

Tween DOMove(Transform& t, Vec3 position, float duration) {
    return Whole<WorldPosition>(t, position, duration);
}
Tween DOMoveX(Transform& t, float x, float duration) {
    return OneAxis<WorldPosition, 0>(t, x, duration);
}
Tween DOMoveY(Transform& t, float y, float duration) {
    return OneAxis<WorldPosition, 1>(t, y, duration);
}
Tween DOLocalMove(Transform& t, Vec3 position, float duration) {
    return Whole<LocalPosition>(t, position, duration);
}
Tween DOLocalMoveX(Transform& t, float x, float duration) {
    return OneAxis<LocalPosition, 0>(t, x, duration);
}
Tween DOLocalMoveY(Transform& t, float y, float duration) {
    return OneAxis<LocalPosition, 1>(t, y, duration);
}
Tween DOScale(Transform& t, Vec3 scale, float duration) {
    return Whole<LocalScale>(t, scale, duration);
}
Tween DOScale(Transform& t, float scale, float duration) {
    return DOScale(t, Vec3{scale, scale, scale}, duration);
}
Tween DORotate(Transform& t, Vec3 euler, float duration) {
    return Rotation<WorldRotation>(t, euler, duration);
}
Tween DOLocalRotate(Transform& t, Vec3 euler, float duration) {
    return Rotation<LocalRotation>(t, euler, duration);
}

// Copies the waypoints into the record, so the caller's span need not outlive the call. The path
// is not sampled here, as its start is the position when the tween starts.
Tween DOPath(Transform& t, std::span<const Vec3> waypoints, float duration, PathType type) {
    detail::TweenManager& m = detail::TweenManager::Get();
    const std::uint32_t i = Motion<WorldPosition>(detail::TweenKind::Path, t, duration);
    m.cold(i).points.assign(waypoints.begin(), waypoints.end());
    m.cold(i).pathType = type;
    return Tween(m.IdOf(i));
}

Tween DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                      bool fadeOut) {
    detail::TweenManager& m = detail::TweenManager::Get();
    const std::uint32_t i = Motion<LocalPosition>(detail::TweenKind::Shake, t, duration);
    // The values must follow the field order of ShakeSettings: strength, vibrato, randomness,
    // fadeOut. Only settings are stored; no random offsets are drawn at this point.
    m.cold(i).shake = {strength, vibrato, randomness, fadeOut};
    return Tween(m.IdOf(i));
}

Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                      bool fadeOut) {
    // One strength serves both x and y, and z is passed as 0.
    return DOShakePosition(t, duration, Vec3{strength, strength, 0}, vibrato, randomness, fadeOut);
}

}  // namespace engine
