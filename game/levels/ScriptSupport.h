#pragma once
// Small pieces the level scripts share: the pointer's world point on the level plane, the
// level's input switch, and a blink loop.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

// Through the main camera, z = 0; the screen point itself without a camera.
engine::Vec3 PointerWorldPoint(const engine::PointerEventData& e);

// Sets the level scene root's allowControll; nothing without a root.
void SetLevelControl(bool allow);

// Flips `target` between active and inactive, then waits `interval` game seconds, forever.
engine::Routine BlinkForever(engine::Ref<engine::GameObject> target, float interval);

}  // namespace game
