#pragma once
// Tweens of a Transform: moves, scales, rotations, path moves and position shakes. Their target
// is the transform, so Tweens::Kill(transform) or Tweens::Kill(gameObject) stops them.
#include <span>

#include "engine/core/Transform.h"
#include "engine/tween/Path.h"
#include "engine/tween/Tween.h"

namespace engine {

Tween DOMove(Transform& t, Vec3 position, float duration);
Tween DOMoveX(Transform& t, float x, float duration);
Tween DOMoveY(Transform& t, float y, float duration);
Tween DOLocalMove(Transform& t, Vec3 position, float duration);
Tween DOLocalMoveX(Transform& t, float x, float duration);
Tween DOLocalMoveY(Transform& t, float y, float duration);
Tween DOScale(Transform& t, Vec3 scale, float duration);
Tween DOScale(Transform& t, float scale, float duration);
// Euler angles in degrees, each turned the short way round (unless relative).
Tween DORotate(Transform& t, Vec3 euler, float duration);
Tween DOLocalRotate(Transform& t, Vec3 euler, float duration);

// From the world position at its start through `waypoints` (world positions, see SampledPath),
// at constant speed.
Tween DOPath(Transform& t, std::span<const Vec3> waypoints, float duration,
             PathType type = PathType::Linear);

// Shakes the local position and ends where it began; draws from engine::Random.
Tween DOShakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);
Tween DOShakePosition(Transform& t, float duration, float strength, int vibrato = 10,
                      float randomness = 90, bool fadeOut = true);

}  // namespace engine
