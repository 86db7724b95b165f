/*
 * Works in one pass at start: it moves the object to the camera's x and y, turns the two screen
 * corners into world points to measure the view, and sizes the object from that rectangle and its
 * own aspect ratio. The optional camera override comes last, so the measurement uses the camera as
 * it stood before.
 */
#include "game/mechanics/FitWorkgroundToCamera.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "game/shell/MainController.h"

namespace game {

void FitWorkgroundToCamera::Start() {
    if (MainController* main = MainController::Instance(); main && main->IsTablet) return;
    if (!cameraMain) cameraMain = engine::Camera::main();
    engine::Camera* camera = cameraMain.get();
    if (!camera) {
        engine::log::Error(gameObject().Path() + ": FitWorkgroundToCamera found no main camera");
        return;
    }
    engine::Transform& t = transform();
    if (keepY) originPos = t.position();
    const engine::Vec3 c = camera->transform().position();
    t.SetPosition({c.x, keepY ? originPos.y : c.y, 0});

    const engine::Vec3 a = camera->ScreenToWorldPoint({0, 0, 0});
    const engine::Vec3 b = camera->ScreenToWorldPoint(
        {static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()), 0});
    // View size in hundredths of a world unit, so a view 10 by 5 units gives W 1000 and H 500.
    const float W = 100 * (b.x - a.x), H = 100 * (b.y - a.y);
    const engine::Vec3 s = t.localScale();
    const float r = s.x / s.y;
    // The axis that runs out first decides and the aspect ratio r is kept. With W 1000, H 500 and
    // r 1.5, the view is wider than the object (2 > 1.5), so fit is 750 by 500 and the scale
    // becomes 0.75 by 0.5.
    engine::Vec2 fit = W / H > r ? engine::Vec2{H * r, H} : engine::Vec2{W, W / r};
    t.SetLocalScale({fit.x / 1000, fit.y / 1000, 0});

    if (customCameraMain) {
        camera->orthographicSize = cameraSize;
        camera->transform().SetLocalPosition(cameraOffset);
    }
}

VORN_REFLECT(FitWorkgroundToCamera) {
    r.Field("keepY", &FitWorkgroundToCamera::keepY);
    r.Field("customCameraMain", &FitWorkgroundToCamera::customCameraMain);
    r.Field("cameraSize", &FitWorkgroundToCamera::cameraSize);
    r.Field("cameraOffset", &FitWorkgroundToCamera::cameraOffset);
    r.Field("originPos", &FitWorkgroundToCamera::originPos);
    r.Field("cameraMain", &FitWorkgroundToCamera::cameraMain);
}

}  // namespace game
