/*
 * Gives level scripts a pointer position flattened to z = 0, a switch for player input, and an
 * endless blink coroutine.
 */
#include "game/levels/ScriptSupport.h"

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "game/shell/LevelLoader.h"

namespace game {

engine::Vec3 PointerWorldPoint(const engine::PointerEventData& e) {
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return {e.position.x, e.position.y, 0};
    const engine::Vec3 m = camera->ScreenToWorldPoint({e.position.x, e.position.y, 0});
    return {m.x, m.y, 0};
}

void SetLevelControl(bool allow) {
    if (LevelLoader* root = LevelLoader::instance.get()) root->allowControll = allow;
}

engine::Routine BlinkForever(engine::Ref<engine::GameObject> target, float interval) {
    for (;;) {
        // The target is looked up each round. Once it is gone the loop does nothing but wait,
        // until its coroutine is stopped.
        if (engine::GameObject* o = target.get()) o->SetActive(!o->activeSelf());
        // A zero interval blinks once per frame rather than spinning inside one.
        if (interval > 0)
            co_await engine::WaitForSeconds(interval);
        else
            co_await engine::NextFrame();
    }
}

}  // namespace game
