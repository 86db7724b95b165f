/*
 * Checks the easing curves, first with rules that hold for every curve and then with single known
 * values. The shared rules run once per entry of kAll through a parameterised test and cover exact
 * end points, clamping and the absence of jumps. The remaining tests fix the shape of chosen
 * curves, which those rules would not notice.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

using engine::ApplyEase;
using engine::Ease;

namespace {

// A curve missing from this list gets none of the shared checks, so a new one has to be added
// here.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,      Ease::OutSine,    Ease::InOutSine,    Ease::InQuad,
    Ease::OutQuad,   Ease::InOutQuad,   Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic,
    Ease::InExpo,    Ease::OutExpo,     Ease::InOutExpo,  Ease::InBack,       Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,   Ease::OutElastic, Ease::InOutElastic, Ease::InBounce,
    Ease::OutBounce, Ease::InOutBounce,
};

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, HitsTheEndPointsExactlyAndClampsOutside) {
    const Ease e = GetParam();
    EXPECT_EQ(ApplyEase(e, 0.f), 0.f);
    EXPECT_EQ(ApplyEase(e, 1.f), 1.f);
    EXPECT_EQ(ApplyEase(e, -0.5f), 0.f);
    EXPECT_EQ(ApplyEase(e, 1.5f), 1.f);
}

TEST_P(EveryEase, IsContinuousIncludingAtItsJoins) {
    const Ease e = GetParam();
    float previous = ApplyEase(e, 0.f);
    for (int i = 1; i <= 1000; ++i) {
        // Dividing the counter instead of adding up steps makes the last t exactly 1. With steps
        // of 0.001 the limit of 0.05 allows a slope of up to about 50, which leaves room for steep
        // curves but still catches a visible gap at a join.
        const float v = ApplyEase(e, static_cast<float>(i) / 1000);
        ASSERT_LT(std::abs(v - previous), 0.05f) << "jump before t=" << i / 1000.0;
        previous = v;
    }
}

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(kAll));

// InExpo at one half is two to the power of -5, or 1/32. OutBounce first touches 1 at 1/2.75,
// where two of its arcs meet.
TEST(EaseTest, KnownMidPoints) {
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.3f, 0.3f},     {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},   {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InCubic, 0.5f, 0.125f},  {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutSine, 0.5f, 0.5f},  {Ease::OutSine, 0.5f, std::sin(3.14159265f / 4)},
        {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutBounce, 1 / 2.75f, 1.f},
        {Ease::InExpo, 0.5f, 1 / 32.f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f)
            << static_cast<int>(c.ease) << " at " << c.t;
}

TEST(EaseTest, BackOvershootsAndInBackDipsBelowZero) {
    // The starting values lie on the wrong side of the expected extremes, so the samples have to
    // replace them.
    float highest = 0, lowest = 1;
    for (int i = 1; i < 100; ++i) {
        highest = std::max(highest, ApplyEase(Ease::OutBack, i / 100.f));
        lowest = std::min(lowest, ApplyEase(Ease::InBack, i / 100.f));
    }
    EXPECT_NEAR(highest, 1.1f, 0.01f);  // the usual 10 % overshoot
    EXPECT_NEAR(lowest, -0.1f, 0.01f);
}

}  // namespace
