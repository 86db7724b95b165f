/*
 * Handles a tap by playing a sound and completing the object once. OnPointerDown leads to
 * SetCompleted, which is also exposed as an operation and so can complete the object without a
 * press. blockTouch stops presses and EnableCollider, but not a direct SetCompleted.
 */
#include "game/mechanics/TouchObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/LevelControl.h"

namespace game {

void TouchObject::OnPointerDown(const engine::PointerEventData&) {
    if (!ControllingLevel() || blockTouch) return;
    PlayMechanicSound(MechanicSound::PickItem);
    SetCompleted();
}

void TouchObject::SetCompleted() {
    if (isCompleted) return;
    // Set before the event, so a handler that calls SetCompleted again returns at once, and one
    // that calls RemoveCompleted has its reset kept.
    isCompleted = true;
    actionCompleted.Invoke();
}

void TouchObject::ChangeSprite(std::shared_ptr<engine::Sprite> _sprite) {
    if (auto* r = GetComponent<engine::SpriteRenderer>()) r->sprite = std::move(_sprite);
}

void TouchObject::EnableCollider(bool _enable) {
    // Both enabling and disabling are ignored while blocked, so RemoveBlockTouch must come before
    // the change.
    if (blockTouch) return;
    if (auto* c = GetComponent<engine::Collider2D>()) c->SetEnabled(_enable);
}

VORN_REFLECT(TouchObject) {
    r.Field("blockTouch", &TouchObject::blockTouch);
    r.Field("isCompleted", &TouchObject::isCompleted);
    r.Field("actionCompleted", &TouchObject::actionCompleted);
    r.Op("SetCompleted", &TouchObject::SetCompleted);
    r.Op("RemoveCompleted", &TouchObject::RemoveCompleted);
    r.Op("SetBlockTouch", &TouchObject::SetBlockTouch);
    r.Op("RemoveBlockTouch", &TouchObject::RemoveBlockTouch);
    r.Op("ChangeSprite", [](TouchObject& self, const std::string& key) {
        self.ChangeSprite(engine::SpriteCache::Load(key));
    });
    r.Op("EnableCollider", &TouchObject::EnableCollider);
}

}  // namespace game
