/*
 * Packs each fade as a piece that carries its own timing and start function, then plays the pieces
 * strictly in order from a coroutine.
 */
#include "game/levels/FadeSequence.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Properties.h"
#include "engine/ui/UiTweens.h"

namespace game {

FadePiece FadeIn(engine::SpriteRenderer* sprite, float gap, float duration, bool activate) {
    return {gap, duration, [r = engine::Ref<engine::SpriteRenderer>(sprite), activate](float d) {
                if (!r) return;
                if (activate) r->gameObject().SetActive(true);
                engine::DOFade(*r, 1.0f, d).SetEase(engine::Ease::Linear);
            }};
}

FadePiece FadeIn(engine::ui::CanvasGroup* group, float gap, float duration) {
    return {gap, duration, [g = engine::Ref<engine::ui::CanvasGroup>(group)](float d) {
                if (g) engine::DOFade(*g, 1.0f, d).SetEase(engine::Ease::Linear);
            }};
}

// Takes the pieces by value because the coroutine needs them after the caller has returned. Total
// time is the sum of gaps and durations plus delayEnd: two pieces of gap 0.5 and duration 1 with a
// delayEnd of 2 take 5 seconds.
engine::Routine FadeSequence(std::vector<FadePiece> pieces, float delayEnd,
                             std::function<void()> done) {
    for (const FadePiece& piece : pieces) {
        co_await engine::WaitForSeconds(piece.gap);
        // The fade runs on its own; the wait below is what holds back the next piece.
        if (piece.start) piece.start(piece.duration);
        co_await engine::WaitForSeconds(piece.duration);
    }
    co_await engine::WaitForSeconds(delayEnd);
    if (done) done();
}

}  // namespace game
