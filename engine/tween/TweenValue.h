/*
 * Packs a float, vector or colour into four floats, so sums and blends can run without knowing the
 * type, then unpacks the result. Pack and Unpack must agree on which slot holds which component,
 * and a value has to be unpacked as the type it was packed from.
 */
#pragma once
// Every tweened quantity travels as up to four floats, so one record type serves floats,
// vectors and colours alike.
#include <concepts>

#include "engine/core/Math.h"

namespace engine {

struct TweenValue {
    float v[4] = {0, 0, 0, 0};

    friend constexpr TweenValue operator+(TweenValue a, const TweenValue& b) {
        for (int i = 0; i < 4; ++i) a.v[i] += b.v[i];
        return a;
    }
    // t is not clamped, so values outside 0 to 1 extrapolate: from 2 to 4, a t of 1.5 gives 5.
    friend constexpr TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
        return {{a.v[0] + (b.v[0] - a.v[0]) * t, a.v[1] + (b.v[1] - a.v[1]) * t,
                 a.v[2] + (b.v[2] - a.v[2]) * t, a.v[3] + (b.v[3] - a.v[3]) * t}};
    }
};

template <class V>
concept Tweenable = std::same_as<V, float> || std::same_as<V, Vec2> || std::same_as<V, Vec3> ||
    std::same_as<V, Color>;

template <Tweenable V>
constexpr TweenValue Pack(const V& value) {
    // Slots the type does not use are set to zero, so adding two packed values of one type keeps
    // them zero.
    if constexpr (std::same_as<V, float>)
        return {{value, 0, 0, 0}};
    else if constexpr (std::same_as<V, Vec2>)
        return {{value.x, value.y, 0, 0}};
    else if constexpr (std::same_as<V, Vec3>)
        return {{value.x, value.y, value.z, 0}};
    else
        return {{value.r, value.g, value.b, value.a}};
}

template <Tweenable V>
constexpr V Unpack(const TweenValue& t) {
    if constexpr (std::same_as<V, float>)
        return t.v[0];
    else if constexpr (std::same_as<V, Vec2>)
        return {t.v[0], t.v[1]};
    else if constexpr (std::same_as<V, Vec3>)
        return {t.v[0], t.v[1], t.v[2]};
    else
        return {t.v[0], t.v[1], t.v[2], t.v[3]};
}

}  // namespace engine
