#pragma once
// Renders a camera once into an off-screen target and makes a sprite of it: opaque RGB, the
// target's size, centred pivot, 100 pixels per unit. Works with a window and headless; the
// picture stays in memory.
#include <memory>

namespace engine {

class Camera;
class Sprite;

class CameraCapture {
public:
    // width/height 0: the camera's target size, else the screen's. Null (logged) without a
    // render system.
    static std::shared_ptr<Sprite> Capture(Camera& camera, int width = 0, int height = 0);
};

}  // namespace engine
