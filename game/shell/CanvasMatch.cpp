/*
 * Finds the canvas once and gives it the main camera on each enable, so a new main camera is
 * picked up at the next enable.
 */
#include "game/shell/CanvasMatch.h"

#include "engine/core/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/Canvas.h"

namespace game {

void CanvasMatch::Awake() { _canvas = GetComponent<engine::ui::Canvas>(); }

void CanvasMatch::OnEnable() {
    if (auto* canvas = _canvas.get()) canvas->worldCamera = engine::Camera::main();
}

VORN_REFLECT(CanvasMatch) {}

}  // namespace game
