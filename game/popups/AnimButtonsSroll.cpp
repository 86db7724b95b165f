/*
 * Plays a rise and a fade together when the component is enabled. Awake records the resting
 * position, which OnEnable needs for both ends of the move. Either reference may be empty; the
 * other half still plays.
 */
#include "game/popups/AnimButtonsSroll.h"

#include "engine/reflect/Reflect.h"
#include "engine/ui/UiTweens.h"

namespace game {

namespace {
constexpr float kRise = 500;
constexpr float kDuration = 1.2f;
}  // namespace

void AnimButtonsSroll::Awake() {
    if (auto* c = contentButtons.get()) anchorPos = c->GetAnchoredPosition();
}

void AnimButtonsSroll::OnEnable() {
    if (auto* group = canvasGroup.get()) {
        // A fade left from an earlier enable would compete for the same alpha, so it is killed
        // first.
        engine::Tweens::Kill(*group);
        group->alpha = 0;
        engine::DOFade(*group, 1.f, kDuration).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
    if (auto* c = contentButtons.get()) {
        engine::Tweens::Kill(*c);
        // With a resting y of 40, the list starts at -460 and rises to 40.
        c->SetAnchoredPosition({anchorPos.x, anchorPos.y - kRise});
        engine::DOAnchorPos(*c, anchorPos, kDuration).SetEase(engine::Ease::Linear).SetUpdate(true);
    }
}

VORN_REFLECT(AnimButtonsSroll) {
    r.Field("contentButtons", &AnimButtonsSroll::contentButtons);
    r.Field("canvasGroup", &AnimButtonsSroll::canvasGroup);
}

}  // namespace game
