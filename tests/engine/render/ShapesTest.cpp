/*
 * Checks the alpha of every pixel of generated rounded rectangles against a reference worked out
 * here from the signed distance to the outline. The cases include a single pixel, odd and even
 * sizes, square corners and a radius too large for its rectangle.
 */
#include "engine/render/Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace {

using engine::Color;
using engine::Pixel;

// Coverage of one pixel straight from the signed distance, as hypot gives it.
float Coverage(int x, int y, int w, int h, float radius) {
    float hx = static_cast<float>(w) / 2, hy = static_cast<float>(h) / 2;
    // A radius above half the shorter side is cut down to it: 40 in a 33 x 120 rectangle becomes
    // 16.5.
    float r = std::clamp(radius, 0.f, std::min(hx, hy));
    float qx = std::fabs(static_cast<float>(x) + 0.5f - hx) - (hx - r);
    float qy = std::fabs(static_cast<float>(y) + 0.5f - hy) - (hy - r);
    // The distance is negative inside the shape. For pixel (0, 0) of the 7 x 7 disc, qx = qy = 3,
    // so d = 4.24 - 3.5 = 0.74 and the coverage clamps to 0.
    float d = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) - r;
    return std::clamp(0.5f - d, 0.f, 1.f);
}

TEST(Shapes, RoundRectsMatchTheirDistanceFieldAtEveryPixel) {
    struct Case {
        int w, h;
        float radius;
    } cases[] = {{1, 1, 0}, {2, 3, 1}, {7, 7, 3.5f}, {8, 5, 2}, {64, 31, 10}, {33, 120, 40}, {16, 16, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " r" << c.radius);
        auto tex = engine::shapes::RoundRect(c.w, c.h, c.radius, Color{1, 0.5f, 0, 1});
        ASSERT_EQ(tex->width(), c.w);
        for (int y = 0; y < c.h; ++y)
            for (int x = 0; x < c.w; ++x) {
                const auto alpha = static_cast<Pixel>(std::lround(Coverage(x, y, c.w, c.h, c.radius) * 255));
                ASSERT_EQ(tex->At(x, y) >> 24, alpha) << "at " << x << "," << y;
            }
    }
}

}  // namespace
