/*
 * Checks how a path is sampled from its points and how tweens move a transform along it. The first
 * tests build a SampledPath directly and compare its samples and the positions that At returns for
 * a fraction of the length. The later ones use DOPath under the tween fixture, where time advances
 * by frames. Flat and hand-made shapes keep the expected lengths easy to work out.
 */
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/tween/Path.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

constexpr int kPer = SampledPath::kSamplesPerSegment;

// Fraction of the path length at which the sample lies.
float FractionAt(const SampledPath& path, std::size_t sample) {
    // Adds up the straight distances between neighbouring samples. The path must have a length
    // above zero, since the sum is divided by it.
    float d = 0;
    for (std::size_t i = 1; i <= sample; ++i)
        d += Vec3::Distance(path.samples()[i - 1], path.samples()[i]);
    return d / path.length();
}

// For the Bézier shape only indices 2 and 5 are listed in through, because the other points are
// controls that the curve bends towards without reaching them.
struct Shape {
    PathType type;
    std::vector<Vec3> points;
    std::vector<std::size_t> through;  // indices into points the path passes through
};

class PathShapes : public ::testing::TestWithParam<Shape> {};

TEST_P(PathShapes, PassesThroughItsPointsWithTenSamplesPerSegment) {
    const Shape& s = GetParam();
    SampledPath path;
    path.Build({0, 0, 0}, s.points, s.type);
    // A Bézier segment takes three points, two controls and an end, while the other types use one
    // point per segment. The six points of the Bézier shape therefore give two segments.
    const std::size_t segments =
        s.type == PathType::CubicBezier ? s.points.size() / 3 : s.points.size();
    ASSERT_EQ(path.samples().size(), 1 + segments * kPer);
    EXPECT_EQ(path.At(0), (Vec3{0, 0, 0}));
    EXPECT_EQ(path.At(1), s.points.back());
    for (std::size_t k = 0; k < s.through.size(); ++k) {
        // Sample 0 is the start, so the k-th listed point ends segment k + 1. The stored sample
        // must match it exactly, but the lookup by length goes through a rounded fraction and is
        // only near it.
        const std::size_t sample = (k + 1) * kPer;
        EXPECT_EQ(path.samples()[sample], s.points[s.through[k]]);
        const Vec3 at = path.At(FractionAt(path, sample));
        EXPECT_NEAR(Vec3::Distance(at, s.points[s.through[k]]), 0.f, 1e-4f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Types, PathShapes,
    ::testing::Values(Shape{PathType::Linear, {{1, 0, 0}, {1, 3, 0}, {4, 3, 2}}, {0, 1, 2}},
                      Shape{PathType::CatmullRom, {{2, 1, 0}, {3, -1, 0}, {5, 0, 1}}, {0, 1, 2}},
                      Shape{PathType::CubicBezier,
                            {{0, 2, 0}, {2, 2, 0}, {2, 0, 0}, {2, -2, 0}, {4, -2, 0}, {4, 0, 0}},
                            {2, 5}}));

// The fraction counts length and not segments. Of 4 units, 0.25 is 1 unit and reaches the corner,
// and 0.625 is 2.5 units, which is 1.5 up the second leg.
TEST(PathTest, WalksAtConstantSpeed) {
    SampledPath path;
    const std::vector<Vec3> points{{1, 0, 0}, {1, 3, 0}};  // legs of 1 and 3
    path.Build({0, 0, 0}, points, PathType::Linear);
    EXPECT_FLOAT_EQ(path.length(), 4.f);
    EXPECT_NEAR(Vec3::Distance(path.At(0.25f), {1, 0, 0}), 0.f, 1e-5f);
    EXPECT_NEAR(Vec3::Distance(path.At(0.625f), {1, 1.5f, 0}), 0.f, 1e-5f);
}

TEST(PathTest, CatmullRomCurvesBetweenItsPoints) {
    SampledPath path;
    const std::vector<Vec3> points{{1, 1, 0}, {2, 0, 0}};
    path.Build({0, 0, 0}, points, PathType::CatmullRom);
    // Halfway through the first segment, where a straight line from the origin to the first point
    // would pass (0.5, 0.5, 0).
    const Vec3 mid = path.samples()[kPer / 2];
    EXPECT_GT(Vec3::Distance(mid, {0.5f, 0.5f, 0}), 0.01f);  // not the straight line
}

TEST(PathTest, DegeneratePathsStayPut) {
    log::Quiet quiet;
    SampledPath path;
    path.Build({1, 2, 3}, {}, PathType::CatmullRom);
    EXPECT_EQ(path.At(0.5f), (Vec3{1, 2, 3}));
    // All points coincide, so the length is zero and a position can't be found by dividing by it.
    const std::vector<Vec3> same{{1, 2, 3}, {1, 2, 3}};
    path.Build({1, 2, 3}, same, PathType::Linear);
    EXPECT_EQ(path.At(0.7f), (Vec3{1, 2, 3}));
    const std::vector<Vec3> partial{{1, 0, 0}, {2, 0, 0}};  // no full Bézier group
    path.Build({0, 0, 0}, partial, PathType::CubicBezier);
    // Two points don't make a Bézier segment, so only the start is left. The same object was built
    // twice before, so this also shows that Build drops the earlier samples.
    EXPECT_EQ(path.samples().size(), 1u);
}

class PathTween : public vorn::testing::TweenTest {};

TEST_F(PathTween, MovesFromWhereItStartsAlongThePathAndEndsOnTheLastPoint) {
    Transform& t = Object("Bee", {0, 0, 5});
    const std::vector<Vec3> waypoints{{2, 0, 5}, {2, 2, 5}};
    int completed = 0;
    DOPath(t, waypoints, 2.f, PathType::Linear).SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    // The start is read when the tween first runs and not when it is created. From x = -2 the legs
    // are 4 and 2 units long, so one of the two seconds covers 3 units and ends at x = 1.
    t.SetPosition({-2, 0, 5});  // before its first frame: the path starts here
    Seconds(1);
    EXPECT_NEAR(Vec3::Distance(t.position(), {1, 0, 5}), 0.f, 1e-4f);  // 3 of 6 units
    Seconds(1);
    EXPECT_EQ(t.position(), (Vec3{2, 2, 5}));
    EXPECT_EQ(completed, 1);
}

TEST_F(PathTween, LoopsForeverWhenAsked) {
    Transform& t = Object("Bee");
    const std::vector<Vec3> waypoints{{1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    Tween tween =
        DOPath(t, waypoints, 1.f, PathType::CatmullRom).SetEase(Ease::Linear).SetLoops(-1);
    // A quarter into the sixth loop. The path closes at the origin, so a tween that had stopped at
    // the end of a loop would be found there.
    Seconds(5.25);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_GT(Vec3::Distance(t.position(), {0, 0, 0}), 0.5f);
}

}  // namespace
