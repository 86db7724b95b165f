#pragma once
// Position shakes: a run of offsets in the x/y plane (z is depth and never shakes), each on
// the far side of the previous one, walked in equal time steps and ending back at zero.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct ShakeSettings {
    Vec3 strength;          // largest offset per axis (z ignored)
    int vibrato = 10;       // offsets per second; at least two per shake
    float randomness = 90;  // degrees of random turn away from straight back
    bool fadeOut = true;    // offsets shrink to nothing by the end
};

// Draws the offsets from engine::Random, so a seeded run shakes the same way.
void BuildShake(const ShakeSettings& settings, float duration, std::vector<Vec3>& offsets);
// The offset at `fraction` (clamped to [0, 1]) of the shake; zero at both ends.
Vec3 ShakeOffset(std::span<const Vec3> offsets, float fraction);

}  // namespace engine
