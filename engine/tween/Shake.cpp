/*
 * Draws a shake as a list of offsets and reads it back by progress, gliding from one offset to the
 * next.
 */
#include "engine/tween/Shake.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"

namespace engine {

void BuildShake(const ShakeSettings& settings, float duration, std::vector<Vec3>& offsets) {
    // The count includes the closing zero: vibrato 10 over 0.35 s gives 3, two random offsets and
    // the zero.
    const int count =
        std::max(2, static_cast<int>(static_cast<float>(settings.vibrato) * duration));
    offsets.clear();
    float angle = Random::Range(0.f, 360.f);
    for (int i = 0; i + 1 < count; ++i) {
        if (i > 0) angle += 180 + Random::Range(-settings.randomness, settings.randomness);
        // With a count of 5 the scales are 1, 0.75, 0.5 and 0.25 before the final zero.
        const float scale =
            settings.fadeOut ? 1 - static_cast<float>(i) / static_cast<float>(count - 1) : 1.f;
        const float rad = angle * kDeg2Rad;
        offsets.push_back({std::cos(rad) * settings.strength.x * scale,
                           std::sin(rad) * settings.strength.y * scale, 0});
    }
    offsets.push_back({});
}

Vec3 ShakeOffset(std::span<const Vec3> offsets, float fraction) {
    if (offsets.empty() || fraction <= 0) return {};
    if (fraction >= 1) return offsets.back();
    // With 4 offsets and fraction 0.375, pos is 1.5: halfway from offsets[0] to offsets[1].
    const float pos = fraction * static_cast<float>(offsets.size());
    const auto i = std::min(static_cast<std::size_t>(pos), offsets.size() - 1);
    const Vec3 from = i == 0 ? Vec3{} : offsets[i - 1];
    return Lerp(from, offsets[i], pos - static_cast<float>(i));
}

}  // namespace engine
