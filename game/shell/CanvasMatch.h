#pragma once
// Keeps the canvas on its object rendering with the current scene's main camera.
#include "engine/core/Component.h"

namespace engine::ui {
class Canvas;
}

namespace game {

class CanvasMatch : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Canvas> _canvas;

    void Awake() override;
    void OnEnable() override;
};

}  // namespace game
