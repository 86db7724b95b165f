#pragma once
// Fades its sprite out after `delayTime`, then fires `onFadeOut`.
#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class SpriteRenderer;
}

namespace game {

class SpriteFade : public engine::Behaviour {
  public:
    float delayTime = 0;
    float timeFadeTime = 0.5f;
    engine::SceneEvent onFadeOut;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;

    void FadeOut();

    void Awake() override;
};

}  // namespace game
