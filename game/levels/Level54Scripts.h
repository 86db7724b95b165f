#pragma once
// The animated sequence of level 54: pieces that pop in, wait, blink, show ghosts and fade in
// the drawn win or game-over screen. Each starts by itself when its object is created and
// reports through scene events; disabling one stops its waits, tweens and scheduled calls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/reflect/SceneEvent.h"

namespace engine {
class GameObject;
class SpriteRenderer;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace game {

// Elements pop in one by one (out-bounce), their UI group fading in with them.
class Level54_PalmPrint : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> elements;
    float delayBetween = 0.5f;
    float animationDuration = 0.5f;
    engine::SceneEvent actionCompleted;  // once, when the last pop-in ends

    void Awake() override;
    void OnDisable() override;

  private:
    engine::Routine Show();
};

class Level54_ShowDelay : public engine::Behaviour {
  public:
    float timeDelay = 1.5f;
    engine::SceneEvent actionStart;
    engine::SceneEvent actionCompleted;

    void Awake() override;
    void OnDisable() override { StopAllCoroutines(); }

  private:
    engine::Routine Run();
};

// A blinking screen.
class Level54Computer : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> targetObject;
    float toggleInterval = 0.2f;

    void Awake() override;
    void OnDisable() override { StopAllCoroutines(); }
};

// Ghosts appearing: 0.7 s, ghost 1; 0.7 s, ghost 2 in its place; 1 s, done.
class Level54LoseStep3 : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> ghost1;
    engine::Ref<engine::GameObject> ghost2;
    engine::SceneEvent actionCompleted;

    void Awake() override;
    void OnDisable() override { StopAllCoroutines(); }

  private:
    engine::Routine Run();
};

// The drawn game-over screen: backdrop, then the game-over sprite.
class Level54ShowLose : public engine::Behaviour {
  public:
    float delayTime = 0;
    float delayEnd = 0;
    float timeFadeTime = 0.5f;
    engine::Ref<engine::SpriteRenderer> spriteRendererBG;
    engine::Ref<engine::SpriteRenderer> spriteRendererGameover;
    engine::SceneEvent actionCompleted;

    // Starts another fade sequence (one also runs at creation).
    void ActionEnd();

    void Awake() override { ActionEnd(); }
    void OnDisable() override;
};

// The drawn win screen: backdrop, then a UI group.
class Level54ShowWin : public engine::Behaviour {
  public:
    float delayTime = 0;
    float delayEnd = 0;
    float timeFadeTime = 0.5f;
    engine::Ref<engine::SpriteRenderer> spriteRendererBG;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::SceneEvent actionCompleted;

    void ActionEnd();

    void Awake() override { ActionEnd(); }
    void OnDisable() override;
};

}  // namespace game
