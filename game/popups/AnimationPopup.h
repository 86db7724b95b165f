#pragma once
// Base of the animated popups: a darkening background and a content panel that enters and
// leaves in one of seven ways. Switching the object on opens it (optionally after a delay, and
// closing itself after showDuration); OnHide() animates it out and switches it off. While open
// it holds the level's input switch off and reports opening and closing to the session
// controller. Animations run on real time, so popups move over a paused game.
// Derived popups override Awake / OnEnable / OnDisable and call the base first.
#include <functional>

#include "engine/core/Component.h"
#include "engine/text/Enum.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace game {

enum class PopupAnimationType { scale = 0, scaleX = 1, moveLeft = 2, moveRight = 3, moveDown = 4, none = 5, moveUp = 6 };

class AnimationPopup : public engine::Behaviour {
public:
    static constexpr float ANIMATION_DURATION = 0.3f;

    bool allowInvokePopup = true;
    engine::Ref<engine::ui::Image> background;
    engine::Ref<engine::ui::RectTransform> content;
    PopupAnimationType animationType = PopupAnimationType::moveLeft;
    float backgroundEndAlpha = 0.9f;
    float showDuration = 0;
    float showDelay = 0;
    bool delayInitOnly = false;
    float initialPositionX = 0, initialPositionY = 0;
    float hidePositionX = 0, hidePositionY = 0, hideUpPositionY = 0;
    bool isAnimationCompleted = true;
    std::function<void(bool isShow)> onCompleted;
    std::function<void(bool isShow)> onAnimationCompleted;
    std::function<void(bool isShow)> onAnimationStart;
    bool allowControl = true;

    void OnShow();
    void OnHide();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void HideContent();
    // hidePositionX signed for the horizontal direction.
    float SignedHideX();
    void FadeBackground(float from, float to);
    void AnimationEnded(bool isShow);
};

}  // namespace game

template <>
struct engine::EnumNames<game::PopupAnimationType> {
    using E = game::PopupAnimationType;
    static constexpr engine::EnumMember<E> members[] = {{E::scale, "scale"},         {E::scaleX, "scaleX"},
                                                        {E::moveLeft, "moveLeft"},   {E::moveRight, "moveRight"},
                                                        {E::moveDown, "moveDown"},   {E::none, "none"},
                                                        {E::moveUp, "moveUp"}};
};
