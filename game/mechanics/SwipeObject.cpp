/*
 * Arms the inherited swipe detection on a press and carries out the result. OnPointerDown sets
 * allowSwipe, the base class's Update then measures the touch and fires a direction event, and
 * ActionSwipeDone marks completion and moves an object to the target. isCompleted belongs to the
 * base class, so completing also stops further swipe reading.
 */
#include "game/mechanics/SwipeObject.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "game/mechanics/LevelControl.h"

namespace game {

void SwipeObject::OnPointerDown(const engine::PointerEventData&) {
    if (ControllingLevel()) allowSwipe = true;
}

void SwipeObject::ActionSwipeDone() {
    if (isBlockSwipe || isCompleted) return;
    // Set before the slide and the event, so a second call during the move does nothing.
    isCompleted = true;
    engine::Transform* to = target.get();
    // With no target the event fires within this call; otherwise it waits for the end of the
    // slide.
    if (!to) {
        actionCompleted.Invoke();
        return;
    }
    // Without an object of its own to slide, the swipe object slides itself.
    engine::GameObject& moved = objectSwipe ? *objectSwipe : gameObject();
    engine::DOMove(moved.transform(), to->position(), duration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<SwipeObject>(this)] {
            if (self) self->actionCompleted.Invoke();
        });
}

void SwipeObject::ChangeSprite(std::shared_ptr<engine::Sprite> _sprite) {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(_sprite);
}

VORN_REFLECT(SwipeObject) {
    r.Base<SwipeDirection>();
    r.Field("duration", &SwipeObject::duration);
    r.Field("objectSwipe", &SwipeObject::objectSwipe);
    r.Field("target", &SwipeObject::target);
    r.Field("actionCompleted", &SwipeObject::actionCompleted);
    r.Field("isBlockSwipe", &SwipeObject::isBlockSwipe);
    r.Op("ActionSwipeDone", &SwipeObject::ActionSwipeDone);
    r.Op("RemoveBlock", &SwipeObject::RemoveBlock);
    r.Op("ChangeSprite", [](SwipeObject& self, const std::string& key) {
        self.ChangeSprite(engine::SpriteCache::Load(key));
    });
}

}  // namespace game
