#pragma once
// Easing curves. Every curve maps 0 to exactly 0 and 1 to exactly 1 (Back and Elastic overshoot in
// between). Member order is fixed: scene data may store an ease by its member name or number.
#include <cstdint>

namespace engine {

enum class Ease : std::uint8_t {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InExpo,
    OutExpo,
    InOutExpo,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// The default of every tween but shakes and sequences.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// t is clamped to [0, 1].
float ApplyEase(Ease ease, float t);

}  // namespace engine
