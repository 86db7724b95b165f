/*
 * Shows and hides a popup panel with a scale or slide tween and a background fade. Awake works out
 * the resting and off-screen positions; OnEnable starts the show, at once or after a delay, and
 * takes level control away; OnDisable gives it back. OnShow and OnHide end in AnimationEnded,
 * except for type none, which runs its callbacks directly. isAnimationCompleted is the shared gate
 * that makes OnHide ignore calls while a tween runs.
 */
#include "game/popups/AnimationPopup.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/reflect/Reflect.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/UiTweens.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelLoader.h"

namespace game {

namespace {

// Seconds between the end of the show tween and onAnimationCompleted; a hide reports without this
// wait.
constexpr float kCompletedCallbackDelay = 0.5f;

// Waits in real time, then calls a member function on the popup. The pointer is raw, so the popup
// must still exist when the wait ends; OnEnable starts the routine on the popup itself.
engine::Routine AfterRealSeconds(float seconds, AnimationPopup* popup, void (AnimationPopup::*then)()) {
    co_await engine::WaitForSecondsRealtime(seconds);
    (popup->*then)();
}

// A type that passes neither this test nor IsVertical takes the horizontal slide branch in the
// methods below.
bool IsScale(PopupAnimationType t) { return t == PopupAnimationType::scale || t == PopupAnimationType::scaleX; }
bool IsVertical(PopupAnimationType t) { return t == PopupAnimationType::moveDown || t == PopupAnimationType::moveUp; }

void SetAnchoredX(engine::ui::RectTransform& r, float x) {
    auto p = r.GetAnchoredPosition();
    r.SetAnchoredPosition({x, p.y});
}
void SetAnchoredY(engine::ui::RectTransform& r, float y) {
    auto p = r.GetAnchoredPosition();
    r.SetAnchoredPosition({p.x, y});
}
void SetAlpha(engine::ui::Image* image, float a) {
    if (image) image->color.a = a;
}

}  // namespace

void AnimationPopup::Awake() {
    initialPositionX = transform().localPosition().x;
    if (auto* c = content.get()) initialPositionY = c->GetAnchoredPosition().y;
    // With a resting position of (0, 0) and a screen of 1080 by 1920, these become -2160, -1920
    // and 1920.
    hidePositionX = initialPositionX - 2.0f * static_cast<float>(engine::Screen::width());
    hidePositionY = initialPositionY - static_cast<float>(engine::Screen::height());
    hideUpPositionY = initialPositionY + static_cast<float>(engine::Screen::height());
}

void AnimationPopup::OnEnable() {
    // Drops waits left from an earlier enable, so an old timer cannot show or hide the popup in
    // this one.
    StopAllCoroutines();
    // Counted from enabling, not from the end of the show, so showDuration has to cover showDelay
    // and the tween as well as the time on screen.
    if (showDuration > 0) StartCoroutine(AfterRealSeconds(showDuration, this, &AnimationPopup::OnHide));
    if (showDelay <= 0) {
        OnShow();
    } else {
        HideContent();
        StartCoroutine(AfterRealSeconds(showDelay, this, &AnimationPopup::OnShow));
        // With delayInitOnly the delay is spent on this enable, and later ones show at once.
        if (delayInitOnly) showDelay = 0;
    }
    if (auto* root = LevelLoader::instance.get()) {
        // The old value is saved before it is cleared. If control was already off when this popup
        // opened, closing it leaves control off.
        allowControl = root->allowControll;
        root->allowControll = false;
    }
    if (allowInvokePopup)
        if (auto* session = GameController::Instance()) session->actionShowPopup.Invoke();
}

void AnimationPopup::OnDisable() {
    if (auto* root = LevelLoader::instance.get(); root && allowControl) root->allowControll = true;
    // Back to the default, so a later disable without a fresh save from OnEnable does not use an
    // outdated value.
    allowControl = true;
    if (allowInvokePopup)
        if (auto* session = GameController::Instance()) session->actionClosePopup.Invoke();
}

// Gives the stored offset the sign of the hiding side: with 2160 stored, moveLeft yields -2160 and
// other types 2160. Taking fabs first discards the earlier sign, so repeated calls agree.
float AnimationPopup::SignedHideX() {
    hidePositionX = animationType == PopupAnimationType::moveLeft ? -std::fabs(hidePositionX) : std::fabs(hidePositionX);
    return hidePositionX;
}

void AnimationPopup::HideContent() {
    if (auto* c = content.get()) {
        if (IsScale(animationType))
            c->transform().SetLocalScale({0, 0, 0});
        else if (animationType == PopupAnimationType::moveDown)
            SetAnchoredY(*c, hidePositionY);
        else if (animationType == PopupAnimationType::moveUp)
            SetAnchoredY(*c, hideUpPositionY);
        else
            SetAnchoredX(*c, SignedHideX());
    }
    SetAlpha(background.get(), 0);
}

void AnimationPopup::FadeBackground(float from, float to) {
    auto* bg = background.get();
    if (!bg) return;
    // The old fade is stopped before alpha is set, or it could write over the new starting value.
    engine::Tweens::Kill(*bg);
    bg->color.a = from;
    engine::DOFade(*bg, to, ANIMATION_DURATION).SetEase(engine::Ease::Linear).SetUpdate(true);
}

void AnimationPopup::OnShow() {
    if (onAnimationStart) onAnimationStart(true);
    auto* c = content.get();
    if (animationType == PopupAnimationType::none) {
        if (c) c->gameObject().SetActive(true);
        if (onCompleted) onCompleted(true);
        if (onAnimationCompleted) onAnimationCompleted(true);
        return;
    }
    FadeBackground(0, backgroundEndAlpha);
    if (!c) {
        // Without a panel there is nothing to move: the show completes at once.
        AnimationEnded(true);
        return;
    }
    engine::Tweens::Kill(*c);
    engine::Tweens::Kill(c->transform());
    // From here until AnimationEnded, OnHide returns early.
    isAnimationCompleted = false;
    engine::Tween tween;
    if (IsScale(animationType)) {
        // The start state is set here as well as in HideContent, because a show without delay does
        // not go through HideContent.
        c->transform().SetLocalScale({0, 0, 0});
        tween = engine::DOScale(c->transform(), engine::Vec3::one(), ANIMATION_DURATION).SetEase(engine::Ease::OutBack);
    } else if (IsVertical(animationType)) {
        SetAnchoredY(*c, animationType == PopupAnimationType::moveDown ? hidePositionY : hideUpPositionY);
        tween = engine::DOAnchorPosY(*c, initialPositionY, ANIMATION_DURATION).SetEase(engine::Ease::Linear);
    } else {
        SetAnchoredX(*c, SignedHideX());
        tween = engine::DOAnchorPosX(*c, initialPositionX, ANIMATION_DURATION).SetEase(engine::Ease::Linear);
    }
    tween.SetUpdate(true).OnComplete([this] { AnimationEnded(true); });
}

void AnimationPopup::OnHide() {
    if (!isAnimationCompleted) return;
    if (onAnimationStart) onAnimationStart(false);
    // A show that ended less than half a second ago still has its delayed callback pending.
    // Cancelling it keeps a report of the show from arriving after the hide has begun.
    CancelInvoke("onAnimationCompleted");
    auto* c = content.get();
    if (animationType == PopupAnimationType::none) {
        gameObject().SetActive(false);
        isAnimationCompleted = true;
        if (onCompleted) onCompleted(false);
        if (onAnimationCompleted) onAnimationCompleted(false);
        return;
    }
    FadeBackground(backgroundEndAlpha, 0);
    if (!c) {
        AnimationEnded(false);
        return;
    }
    engine::Tweens::Kill(*c);
    engine::Tweens::Kill(c->transform());
    isAnimationCompleted = false;
    engine::Tween tween;
    if (IsScale(animationType)) {
        c->transform().SetLocalScale(animationType == PopupAnimationType::scale ? engine::Vec3::one() : engine::Vec3{0, 1, 1});
        tween = engine::DOScale(c->transform(), engine::Vec3{0, 0, 0}, ANIMATION_DURATION).SetEase(engine::Ease::InBack);
    } else if (IsVertical(animationType)) {
        SetAnchoredY(*c, initialPositionY);
        tween = engine::DOAnchorPosY(*c, animationType == PopupAnimationType::moveDown ? hidePositionY : hideUpPositionY,
                                     ANIMATION_DURATION)
                    .SetEase(engine::Ease::Linear);
    } else {
        SetAnchoredX(*c, initialPositionX);
        tween = engine::DOAnchorPosX(*c, SignedHideX(), ANIMATION_DURATION).SetEase(engine::Ease::Linear);
    }
    tween.SetUpdate(true).OnComplete([this] { AnimationEnded(false); });
}

void AnimationPopup::AnimationEnded(bool isShow) {
    // Deactivated before the callbacks, so their handlers find the popup already switched off.
    if (!isShow) gameObject().SetActive(false);
    isAnimationCompleted = true;
    if (onCompleted) onCompleted(isShow);
    if (isShow) {
        // The name lets OnHide cancel the call. The callback is tested when the delay ends, so one
        // assigned in the meantime still runs.
        Invoke("onAnimationCompleted", [this] {
            if (onAnimationCompleted) onAnimationCompleted(true);
        }, kCompletedCallbackDelay);
    } else if (onAnimationCompleted) {
        onAnimationCompleted(false);
    }
}

VORN_REFLECT(AnimationPopup) {
    r.Field("allowInvokePopup", &AnimationPopup::allowInvokePopup);
    r.Field("background", &AnimationPopup::background);
    r.Field("content", &AnimationPopup::content);
    r.Field("animationType", &AnimationPopup::animationType);
    r.Field("backgroundEndAlpha", &AnimationPopup::backgroundEndAlpha);
    r.Field("showDuration", &AnimationPopup::showDuration);
    r.Field("showDelay", &AnimationPopup::showDelay);
    r.Field("delayInitOnly", &AnimationPopup::delayInitOnly);
    r.Op("OnShow", &AnimationPopup::OnShow);
    r.Op("OnHide", &AnimationPopup::OnHide);
}

}  // namespace game
