/*
 * Fades a sprite's alpha to zero on request and reports the end through an event. FadeOut uses the
 * renderer resolved in Awake; without one it returns before creating a tween, so onFadeOut does
 * not fire.
 */
#include "game/mechanics/SpriteFade.h"

#include "engine/core/GameObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"

namespace game {

void SpriteFade::Awake() {
    if (!spriteRenderer) spriteRenderer = GetComponent<engine::SpriteRenderer>();
}

void SpriteFade::FadeOut() {
    engine::SpriteRenderer* sprite = spriteRenderer.get();
    if (!sprite) return;
    engine::DOFade(*sprite, 0.f, timeFadeTime)
        .SetDelay(delayTime)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self = engine::Ref<SpriteFade>(this)] {
            // The component may be gone when the fade ends, so the callback tests a Ref instead of
            // using a raw pointer.
            if (self) self->onFadeOut.Invoke();
        });
}

VORN_REFLECT(SpriteFade) {
    r.Field("delayTime", &SpriteFade::delayTime);
    r.Field("timeFadeTime", &SpriteFade::timeFadeTime);
    r.Field("onFadeOut", &SpriteFade::onFadeOut);
    r.Field("spriteRenderer", &SpriteFade::spriteRenderer);
    r.Op("FadeOut", &SpriteFade::FadeOut);
}

}  // namespace game
