#pragma once
// At creation, centres a full-screen background on the main camera and scales it to fit the
// view on its tighter axis (phones only; a tablet keeps the scene's layout).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Camera;
}

namespace game {

class FitWorkgroundToCamera : public engine::Behaviour {
  public:
    bool keepY = false;
    bool customCameraMain = false;
    float cameraSize = 0;
    engine::Vec3 cameraOffset;
    engine::Vec3 originPos;
    engine::Ref<engine::Camera> cameraMain;

    void Start() override;
};

}  // namespace game
