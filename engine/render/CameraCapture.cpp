/*
 * Draws one camera into a device target of the wanted size and wraps the pixels in a sprite. The
 * camera's own target size is overwritten for the draw and put back afterwards; BeginTarget and
 * EndTarget must enclose DrawCamera.
 */
#include "engine/render/CameraCapture.h"

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

std::shared_ptr<Sprite> CameraCapture::Capture(Camera& camera, int width, int height) {
    RenderSystem* system = RenderSystem::instance();
    if (!system) {
        log::Error("camera capture: no render system");
        return nullptr;
    }
    // One bad side replaces both: 200 by 0 drops the 200 too.
    if (width <= 0 || height <= 0) {
        width = camera.targetWidth > 0 ? camera.targetWidth : Screen::width();
        height = camera.targetHeight > 0 ? camera.targetHeight : Screen::height();
    }
    // The camera maps to the target while it draws, then goes back to what it rendered into.
    int savedW = camera.targetWidth, savedH = camera.targetHeight;
    camera.targetWidth = width, camera.targetHeight = height;
    RenderDevice& device = system->device();
    device.BeginTarget(width, height);
    // The rect is in fractions of the target: x 0.5 at width 800 starts at pixel 400.
    Rect r = camera.rect;
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    system->DrawCamera(camera, {r.x * w, r.y * h, r.width * w, r.height * h});
    std::shared_ptr<Texture> pixels = device.EndTarget();
    camera.targetWidth = savedW, camera.targetHeight = savedH;
    if (!pixels) return nullptr;
    return Sprite::Create(std::move(pixels), {}, {0.5f, 0.5f}, 100);
}

}  // namespace engine
