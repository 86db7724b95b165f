#pragma once
// The plug-in point for targets that live in other folders. A component type gets the named
// helpers below by specialising the matching property next to its own declaration, e.g. in
// engine/render:
//
//   template <> struct engine::AlphaProperty<SpriteRenderer> {
//       static float Get(const SpriteRenderer& r) { return r.color().a; }
//       static void Set(SpriteRenderer& r, float a) { Color c = r.color(); c.a = a; r.SetColor(c);
//       }
//   };
//
// after which DOFade(spriteRenderer, 0.f, 0.5f) works. Targets are held by handle, so a
// destroyed component only ends its tween.
#include <concepts>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
struct AlphaProperty;  // float, 0 transparent to 1 opaque
template <class T>
struct ColorProperty;  // Color
template <class T>
struct FillAmountProperty;  // float, 0 to 1
template <class T>
struct AnchoredPositionProperty;  // Vec2, in the parent rectangle's units

// A specialised property: static V Get(const T&) and static void Set(T&, V).
template <class P, class T, class V>
concept PropertyOf = requires(const T& c, T& m, V v) {
    { P::Get(c) } -> std::convertible_to<V>;
    P::Set(m, v);
};

// One axis (0 = x, 1 = y) of a vector property, for the X / Y helpers.
template <class P, class T, int Axis>
struct AxisOf {
    static float Get(const T& t) {
        auto v = P::Get(t);
        return Axis == 0 ? v.x : v.y;
    }
    static void Set(T& t, float value) {
        auto v = P::Get(t);
        (Axis == 0 ? v.x : v.y) = value;
        P::Set(t, v);
    }
};

template <class T>
requires PropertyOf < AlphaProperty<T>, T,
float > Tween DOFade(T& target, float alpha, float duration) {
    return Tweens::To<&AlphaProperty<T>::Get, &AlphaProperty<T>::Set>(target, alpha, duration);
}

template <class T>
requires PropertyOf<ColorProperty<T>, T, Color> Tween DOColor(T& target, Color color,
                                                              float duration) {
    return Tweens::To<&ColorProperty<T>::Get, &ColorProperty<T>::Set>(target, color, duration);
}

template <class T>
requires PropertyOf < FillAmountProperty<T>, T,
float > Tween DOFillAmount(T& target, float amount, float duration) {
    return Tweens::To<&FillAmountProperty<T>::Get, &FillAmountProperty<T>::Set>(target, amount,
                                                                                duration);
}

template <class T>
requires PropertyOf<AnchoredPositionProperty<T>, T, Vec2> Tween DOAnchorPos(T& target,
                                                                            Vec2 position,
                                                                            float duration) {
    using P = AnchoredPositionProperty<T>;
    return Tweens::To<&P::Get, &P::Set>(target, position, duration);
}

template <class T>
requires PropertyOf<AnchoredPositionProperty<T>, T, Vec2> Tween DOAnchorPosX(T& target, float x,
                                                                             float duration) {
    using A = AxisOf<AnchoredPositionProperty<T>, T, 0>;
    return Tweens::To<&A::Get, &A::Set>(target, x, duration);
}

template <class T>
requires PropertyOf<AnchoredPositionProperty<T>, T, Vec2> Tween DOAnchorPosY(T& target, float y,
                                                                             float duration) {
    using A = AxisOf<AnchoredPositionProperty<T>, T, 1>;
    return Tweens::To<&A::Get, &A::Set>(target, y, duration);
}

}  // namespace engine
