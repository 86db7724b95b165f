#pragma once
// The closing fades of a level's drawn end screen: each piece waits its gap, then fades in
// (linear) for its duration, one after another; then a final wait and the callback. A piece
// whose renderer is missing keeps its place in the timing.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class SpriteRenderer;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace game {

struct FadePiece {
    float gap = 0;       // seconds before it starts
    float duration = 0;  // fade length
    std::function<void(float duration)> start;
};

// Fades the sprite's alpha to 1; with `activate`, its object is switched on as the fade starts.
FadePiece FadeIn(engine::SpriteRenderer* sprite, float gap, float duration, bool activate = false);
FadePiece FadeIn(engine::ui::CanvasGroup* group, float gap, float duration);

engine::Routine FadeSequence(std::vector<FadePiece> pieces, float delayEnd,
                             std::function<void()> done);

}  // namespace game
