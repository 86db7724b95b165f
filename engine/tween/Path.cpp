/*
 * Flattens a path into samples with running distances, then finds points by distance travelled.
 * Build starts afresh and appends each segment through Add, which keeps samples_ and distance_ the
 * same length. At searches distance_ and blends two neighbouring samples, so equal steps of the
 * fraction cover equal lengths however unevenly the curve's parameter spreads them.
 */
#include "engine/tween/Path.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Gives p1 at t = 0 and p2 at t = 1. The outer points only shape the slope, which at p1 is (p2 -
// p0) / 2.
Vec3 CatmullRom(Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3, float t) {
    float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

Vec3 Bezier(Vec3 p0, Vec3 c1, Vec3 c2, Vec3 p1, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p1 * (t * t * t);
}

}  // namespace

void SampledPath::Clear() {
    samples_.clear();
    distance_.clear();
}

void SampledPath::Add(Vec3 p) {
    // The distance goes first, because it needs the previous sample to be the last one still.
    distance_.push_back(samples_.empty() ? 0.f
                                         : distance_.back() + Vec3::Distance(samples_.back(), p));
    samples_.push_back(p);
}

void SampledPath::Build(Vec3 start, std::span<const Vec3> points, PathType type) {
    Clear();
    Add(start);
    const std::size_t n = points.size();
    // Knot 0 is the start and knot i is points[i - 1], so n points make n segments.
    auto knot = [&](std::size_t i) { return i == 0 ? start : points[i - 1]; };
    // Each segment ends exactly on its end point, so the path passes through its points.
    auto segment = [&](Vec3 end, auto&& curve) {
        // Counts from 1 because the segment's first point is already stored as the end of the one
        // before.
        for (int s = 1; s < kSamplesPerSegment; ++s) Add(curve(float(s) / kSamplesPerSegment));
        Add(end);
    };
    switch (type) {
        case PathType::Linear:
            for (std::size_t j = 0; j < n; ++j)
                segment(knot(j + 1), [&](float t) { return Lerp(knot(j), knot(j + 1), t); });
            break;
        case PathType::CatmullRom: {
            // The ends are mirrored so the curve starts and stops along its first and last legs.
            auto at = [&](std::ptrdiff_t i) {
                // With knots at x = 0 and x = 4 this gives -4, so the slope at the start is (4 +
                // 4) / 2 = 4, the first leg itself.
                if (i < 0) return knot(0) * 2 - knot(1);
                if (i > static_cast<std::ptrdiff_t>(n)) return knot(n) * 2 - knot(n - 1);
                return knot(static_cast<std::size_t>(i));
            };
            for (std::size_t j = 0; j < n; ++j) {
                const auto k = static_cast<std::ptrdiff_t>(j);
                segment(knot(j + 1), [&](float t) {
                    return CatmullRom(at(k - 1), at(k), at(k + 1), at(k + 2), t);
                });
            }
            break;
        }
        case PathType::CubicBezier:
            if (n % 3 != 0)
                log::Warning("cubic Bézier path: " + std::to_string(n % 3) +
                             " point(s) after the last full group of three ignored");
            for (std::size_t j = 0; j + 3 <= n; j += 3) {
                // A copy, since Add grows samples_ and could leave a reference dangling.
                const Vec3 from = samples_.back();
                segment(points[j + 2], [&](float t) {
                    return Bezier(from, points[j], points[j + 1], points[j + 2], t);
                });
            }
            break;
    }
}

Vec3 SampledPath::At(float fraction) const {
    if (samples_.empty()) return {};
    const float total = length();
    if (fraction <= 0 || total <= 0) return samples_.front();
    if (fraction >= 1) return samples_.back();
    const float d = fraction * total;
    // distance_[0] is 0 and d is above 0, so i is at least 1 and i - 1 is valid. With distances 0,
    // 2, 6 and fraction 0.5, d is 3, i is 2 and the blend is (3 - 2) / 4.
    auto it = std::upper_bound(distance_.begin(), distance_.end(), d);
    const auto i = static_cast<std::size_t>(it - distance_.begin());  // first sample past d
    // Rounding can bring d up to the full length, and then no sample lies past it.
    if (i >= samples_.size()) return samples_.back();
    const float span = distance_[i] - distance_[i - 1];
    return span > 0 ? Lerp(samples_[i - 1], samples_[i], (d - distance_[i - 1]) / span)
                    : samples_[i];
}

}  // namespace engine
