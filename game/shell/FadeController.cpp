/*
 * Runs the cover as a chain of tweens: the panel's alpha moves to fadeOutAmount, the white flash
 * fades to zero, and the last completion callback hides the panel. Without a flash image the chain
 * goes straight from the panel to the hiding step.
 */
#include "game/shell/FadeController.h"

#include "engine/reflect/Reflect.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"
#include "game/shell/ShellScreens.h"

namespace game {

void FadeController::Awake() { instance = this; }

void FadeController::Start() {
    // Below a parent the object shares that parent's lifetime, so persistence is requested for a
    // root object only.
    if (gameObject().transform().parent() == nullptr) engine::DontDestroyOnLoad(gameObject());
}

void FadeController::ShowFadeLoading(std::function<void()> action) {
    screens::HideMrecAdsWhenFading();
    auto* panel = fadePanel.get();
    if (!panel) return;
    // A fade still running from an earlier call is stopped first, so two tweens do not drive the
    // same alpha.
    engine::Tweens::Kill(*panel);
    panel->alpha = 0;
    _actionFade = std::move(action);
    panel->gameObject().SetActive(true);
    // With the default values the panel takes 1 second and the flash 0.5, so the cover goes away
    // after about 1.5 seconds.
    engine::DOFade(*panel, fadeOutAmount, _timeFading).SetUpdate(true).OnComplete([this] {
        if (auto* flash = fadingImage.get()) {
            flash->color = engine::Color{1, 1, 1, 1};
            engine::DOFade(*flash, 0.f, duration)
                .SetEase(engine::Ease::Linear)
                .SetUpdate(true)
                .OnComplete([this] { HideFadeLoading(); });
        } else {
            HideFadeLoading();
        }
    });
}

void FadeController::HideFadeLoading() {
    auto* panel = fadePanel.get();
    _actionFade = nullptr;
    if (!panel) return;
    panel->alpha = 0;
    engine::Tweens::Kill(*panel);
    panel->gameObject().SetActive(false);
}

VORN_REFLECT(FadeController) {
    r.Field("fadingImage", &FadeController::fadingImage);
    r.Field("fadePanel", &FadeController::fadePanel);
    r.Field("fadeInAmount", &FadeController::fadeInAmount);
    r.Field("fadeOutAmount", &FadeController::fadeOutAmount);
    r.Field("_timeFading", &FadeController::_timeFading);
    r.Op("HideFadeLoading", &FadeController::HideFadeLoading);
}

}  // namespace game
