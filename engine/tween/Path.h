#pragma once
// Paths through waypoints, sampled ten times per segment and walked at constant speed along
// the samples.
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// Member numbers are those scene data uses: 0 linear, 1 Catmull-Rom, 2 cubic Bézier.
enum class PathType : std::uint8_t { Linear, CatmullRom, CubicBezier };

class SampledPath {
public:
    static constexpr int kSamplesPerSegment = 10;

    // From `start` through `points`. Linear and Catmull-Rom pass through every point. A cubic
    // Bézier takes the points in threes (first control, second control, end of the segment);
    // an incomplete last group is dropped with a warning. Keeps its storage for reuse.
    void Build(Vec3 start, std::span<const Vec3> points, PathType type);
    void Clear();

    // The point at `fraction` (clamped to [0, 1]) of the length from the start.
    Vec3 At(float fraction) const;
    float length() const { return distance_.empty() ? 0.f : distance_.back(); }
    std::span<const Vec3> samples() const { return samples_; }

private:
    void Add(Vec3 p);
    std::vector<Vec3> samples_;
    std::vector<float> distance_;  // path length from the start to each sample
};

}  // namespace engine
