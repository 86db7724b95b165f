/*
 * Runs the timed pieces of the level as coroutines started from Awake, each raising
 * actionCompleted at its end except the blinking one, which just goes on. The fades and pops are
 * tweens on other objects, so where a class uses them its OnDisable kills them one by one as well
 * as stopping the coroutine. Callbacks that outlive the call hold a Ref to the owner and test it
 * before use.
 */
#include "game/levels/Level54Scripts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "game/levels/FadeSequence.h"
#include "game/levels/ScriptSupport.h"

namespace game {

namespace {
// Timing of the second fade, shared by the lose and win screens; the backdrop's fade takes its
// timing from fields.
constexpr float kSecondFadeGap = 0.2f;
constexpr float kSecondFadeTime = 0.2f;
}  // namespace

void Level54_PalmPrint::Awake() {
    StartCoroutine(Show());
}

void Level54_PalmPrint::OnDisable() {
    StopAllCoroutines();
    // A pop runs on the element's transform and a fade on its canvas group, so each element needs
    // two kills.
    for (const auto& e : elements)
        if (engine::GameObject* element = e.get()) {
            engine::Tweens::Kill(element->transform());
            if (auto* group = element->GetComponent<engine::ui::CanvasGroup>())
                engine::Tweens::Kill(*group);
        }
}

engine::Routine Level54_PalmPrint::Show() {
    // Finds the last filled slot, since empty ones are skipped below. For {A, B, empty} it is 1,
    // so B reports completion; if no slot is filled it stays at size() and nothing is reported.
    std::size_t last = elements.size();
    for (std::size_t i = 0; i < elements.size(); ++i)
        if (elements[i]) last = i;
    engine::Ref<Level54_PalmPrint> self(this);
    for (std::size_t i = 0; i < elements.size(); ++i) {
        engine::GameObject* element = elements[i].get();
        if (!element) continue;
        element->SetActive(true);
        // Scale and alpha are zeroed before their tweens start, so the element grows and fades in
        // from nothing.
        element->transform().SetLocalScale({0, 0, 0});
        auto pop = engine::DOScale(element->transform(), engine::Vec3::one(), animationDuration)
                       .SetEase(engine::Ease::OutBounce);
        // Completion hangs on the last pop, not on the end of this loop, which finishes while that
        // pop is still running. With three elements and the default times, pops start at 0, 0.5
        // and 1 s and the event comes at 1.5 s.
        if (i == last)
            pop.OnComplete([self] {
                if (self) self->actionCompleted.Invoke();
            });
        if (auto* group = element->GetComponent<engine::ui::CanvasGroup>()) {
            group->alpha = 0;
            engine::DOFade(*group, 1.0f, animationDuration);
        }
        if (i != last) co_await engine::WaitForSeconds(delayBetween);
    }
}

void Level54_ShowDelay::Awake() {
    StartCoroutine(Run());
}

engine::Routine Level54_ShowDelay::Run() {
    actionStart.Invoke();
    // Disabling the object during this wait stops the coroutine, and actionCompleted is then not
    // raised.
    co_await engine::WaitForSeconds(timeDelay);
    actionCompleted.Invoke();
}

void Level54Computer::Awake() {
    // Runs as a coroutine of this object, so the StopAllCoroutines in OnDisable ends the blinking.
    StartCoroutine(BlinkForever(targetObject, toggleInterval));
}

void Level54LoseStep3::Awake() {
    StartCoroutine(Run());
}

engine::Routine Level54LoseStep3::Run() {
    // Running times: ghost 1 shows at 0.7 s, ghost 2 replaces it at 1.4 s and the event fires at
    // 2.4 s. An unset ghost is skipped without changing the timing.
    co_await engine::WaitForSeconds(0.7);
    if (ghost1) ghost1->SetActive(true);
    co_await engine::WaitForSeconds(0.7);
    if (ghost1) ghost1->SetActive(false);
    if (ghost2) ghost2->SetActive(true);
    co_await engine::WaitForSeconds(1.0);
    actionCompleted.Invoke();
}

void Level54ShowLose::ActionEnd() {
    engine::Ref<Level54ShowLose> self(this);
    // The order of the list is the order of the screen: backdrop first, then the game-over sprite.
    // delayEnd is passed for the end, ahead of the completion callback.
    StartCoroutine(
        FadeSequence({FadeIn(spriteRendererBG.get(), delayTime, timeFadeTime),
                      FadeIn(spriteRendererGameover.get(), kSecondFadeGap, kSecondFadeTime)},
                     delayEnd, [self] {
                         if (self) self->actionCompleted.Invoke();
                     }));
}

void Level54ShowLose::OnDisable() {
    StopAllCoroutines();
    if (spriteRendererBG) engine::Tweens::Kill(*spriteRendererBG);
    if (spriteRendererGameover) engine::Tweens::Kill(*spriteRendererGameover);
}

void Level54ShowWin::ActionEnd() {
    engine::Ref<Level54ShowWin> self(this);
    // Same pattern as the lose screen, but the second fade works on a UI canvas group instead of a
    // sprite, so OnDisable has to kill tweens on that type.
    StartCoroutine(FadeSequence({FadeIn(spriteRendererBG.get(), delayTime, timeFadeTime),
                                 FadeIn(canvasGroup.get(), kSecondFadeGap, kSecondFadeTime)},
                                delayEnd, [self] {
                                    if (self) self->actionCompleted.Invoke();
                                }));
}

void Level54ShowWin::OnDisable() {
    StopAllCoroutines();
    if (spriteRendererBG) engine::Tweens::Kill(*spriteRendererBG);
    if (canvasGroup) engine::Tweens::Kill(*canvasGroup);
}

VORN_REFLECT(Level54_PalmPrint) {
    r.Field("elements", &Level54_PalmPrint::elements);
    r.Field("delayBetween", &Level54_PalmPrint::delayBetween);
    r.Field("animationDuration", &Level54_PalmPrint::animationDuration);
    r.Field("actionCompleted", &Level54_PalmPrint::actionCompleted);
}

VORN_REFLECT(Level54_ShowDelay) {
    r.Field("timeDelay", &Level54_ShowDelay::timeDelay);
    r.Field("actionStart", &Level54_ShowDelay::actionStart);
    r.Field("actionCompleted", &Level54_ShowDelay::actionCompleted);
}

// Level56Bell takes over these two fields through its base registration.
VORN_REFLECT(Level54Computer) {
    r.Field("targetObject", &Level54Computer::targetObject);
    r.Field("toggleInterval", &Level54Computer::toggleInterval);
}

VORN_REFLECT(Level54LoseStep3) {
    r.Field("ghost1", &Level54LoseStep3::ghost1);
    r.Field("ghost2", &Level54LoseStep3::ghost2);
    r.Field("actionCompleted", &Level54LoseStep3::actionCompleted);
}

VORN_REFLECT(Level54ShowLose) {
    r.Field("delayTime", &Level54ShowLose::delayTime);
    r.Field("delayEnd", &Level54ShowLose::delayEnd);
    r.Field("timeFadeTime", &Level54ShowLose::timeFadeTime);
    r.Field("spriteRendererBG", &Level54ShowLose::spriteRendererBG);
    r.Field("spriteRendererGameover", &Level54ShowLose::spriteRendererGameover);
    r.Field("actionCompleted", &Level54ShowLose::actionCompleted);
    r.Op("ActionEnd", &Level54ShowLose::ActionEnd);
}

VORN_REFLECT(Level54ShowWin) {
    r.Field("delayTime", &Level54ShowWin::delayTime);
    r.Field("delayEnd", &Level54ShowWin::delayEnd);
    r.Field("timeFadeTime", &Level54ShowWin::timeFadeTime);
    r.Field("spriteRendererBG", &Level54ShowWin::spriteRendererBG);
    r.Field("canvasGroup", &Level54ShowWin::canvasGroup);
    r.Field("actionCompleted", &Level54ShowWin::actionCompleted);
    r.Op("ActionEnd", &Level54ShowWin::ActionEnd);
}

}  // namespace game
