/*
 * Shows a photo for a moment on a timer: a coroutine waits, reveals the sprite with its sound,
 * hides it and fires actionCompleted. With the default delay that event comes 3 + 1.5 = 4.5 s
 * after TakePhoto. The input locks are separate flags that the coroutine does not touch, so
 * callers set and clear them themselves.
 */
#include "game/levels/Level9Photo.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/LevelAudio.h"
#include "game/mechanics/SwipeObject.h"

namespace game {

namespace {
constexpr float kPhotoShowTime = 1.5f;
}

void Level9Photo::TakePhoto() {
    StartCoroutine(Photo());
}

engine::Routine Level9Photo::Photo() {
    co_await engine::WaitForSeconds(timeDelay);
    if (engine::SpriteRenderer* photo = spriteRenderer.get()) {
        photo->gameObject().SetActive(true);
        photo->SetEnabled(true);
    }
    if (levelAudio) levelAudio->PlaySound();
    co_await engine::WaitForSeconds(kPhotoShowTime);
    // Only the renderer is switched off and its object stays active, which is why the reveal sets
    // both.
    if (engine::SpriteRenderer* photo = spriteRenderer.get()) photo->SetEnabled(false);
    actionCompleted.Invoke();
}

// Overwrites the flags without counting, so one CanSwipe undoes several BlockSwipe calls.
void Level9Photo::SetBlocked(bool blocked) {
    for (const auto& s : swipeObjects)
        if (SwipeObject* swipe = s.get()) swipe->isBlockSwipe = blocked;
    if (DragDropCollision* item = dragDropCollision.get()) item->isBlockTouch = blocked;
}

VORN_REFLECT(Level9Photo) {
    using C = Level9Photo;
    r.Field("spriteRenderer", &C::spriteRenderer);
    r.Field("timeDelay", &C::timeDelay);
    r.Field("swipeObjects", &C::swipeObjects);
    r.Field("dragDropCollision", &C::dragDropCollision);
    r.Field("levelAudio", &C::levelAudio);
    r.Field("actionCompleted", &C::actionCompleted);
    r.Op("TakePhoto", &C::TakePhoto);
    r.Op("BlockSwipe", &C::BlockSwipe);
    r.Op("CanSwipe", &C::CanSwipe);
}

}  // namespace game
