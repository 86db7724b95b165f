/*
 * Drives shakes one frame at a time and checks the positions they write, then checks the offsets
 * those shakes are built from. The fixture tests sample a transform after each frame, so they see
 * the whole path, the end included. The last test needs no world: it fills a plain vector with
 * BuildShake and reads it back through ShakeOffset.
 */
#include <algorithm>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Random.h"
#include "engine/tween/Shake.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

class ShakeTest : public vorn::testing::TweenTest {
protected:
    // Local positions over `frames` frames of a one-second shake.
    std::vector<Vec3> Record(Transform& t, int frames) {
        std::vector<Vec3> out;
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            out.push_back(t.localPosition());
        }
        return out;
    }
};

TEST_F(ShakeTest, ShakesWithinItsStrengthAndReturnsToTheOrigin) {
    const Vec3 origin{3, 4, 7};
    Transform& t = Object("Sprite", origin);
    Tween shake = DOShakePosition(t, 1.f, Vec3{0.5f, 0.2f, 0});
    const std::vector<Vec3> path = Record(t, 60);
    float farthest = 0;
    for (const Vec3& p : path) {
        EXPECT_LE(std::abs(p.x - origin.x), 0.5f + 1e-5f);
        EXPECT_LE(std::abs(p.y - origin.y), 0.2f + 1e-5f);
        EXPECT_EQ(p.z, origin.z);  // depth never shakes
        farthest = std::max(farthest, Vec3::Distance(p, origin));
    }
    // Without this lower bound, a shake that never moved would pass the limits above.
    EXPECT_GT(farthest, 0.1f);
    EXPECT_EQ(path.back(), origin);
    EXPECT_FALSE(shake.IsActive());
}

TEST_F(ShakeTest, IsTheSameUnderTheSameSeed) {
    Transform& t = Object("Sprite");
    Random::InitState(7);
    DOShakePosition(t, 1.f, 1.f);
    const std::vector<Vec3> first = Record(t, 30);
    // Completing puts the sprite back at its origin; a plain kill would leave it mid-shake and the
    // next path would start elsewhere.
    Tweens::Kill(t, true);
    Random::InitState(7);
    DOShakePosition(t, 1.f, 1.f);
    EXPECT_EQ(Record(t, 30), first);
    Tweens::Kill(t, true);
    Random::InitState(8);
    DOShakePosition(t, 1.f, 1.f);
    EXPECT_NE(Record(t, 30), first);
}

TEST_F(ShakeTest, AnEndlessShakeComesBackToTheOriginWhenCompleted) {
    const Vec3 origin{1, 1, 0};
    Transform& t = Object("Sprite", origin);
    Tween shake = DOShakePosition(t, 1.f, 0.1f, -1, 1.f).SetLoops(-1);
    // Halfway through the fourth loop, so the shake is away from its origin when it is completed.
    Seconds(3.5);
    EXPECT_TRUE(shake.IsActive());
    EXPECT_NE(t.localPosition(), origin);
    shake.Complete();
    EXPECT_EQ(t.localPosition(), origin);
}

TEST(ShakeOffsets, FadeOutShrinksThemAndTheLastIsZero) {
    std::vector<Vec3> offsets;
    BuildShake({Vec3{1, 1, 0}, 10, 90, true}, 1.f, offsets);
    ASSERT_EQ(offsets.size(), 10u);
    for (std::size_t i = 1; i < offsets.size(); ++i)
        EXPECT_LE(offsets[i].Length(), offsets[i - 1].Length() + 1e-5f);
    EXPECT_EQ(offsets.back(), Vec3{});
    BuildShake({Vec3{1, 1, 0}, -1, 90, false}, 1.f,
               offsets);  // a vibrato below one still shakes once
    // One shake plus the closing zero offset; the ten offsets of the first call are gone from the
    // reused vector.
    EXPECT_EQ(offsets.size(), 2u);
    EXPECT_NEAR(offsets[0].Length(), 1.f, 1e-5f);
    // The first stored offset has length 1, yet the shake is at zero at time 0: it moves out to
    // that offset instead of jumping there.
    EXPECT_EQ(ShakeOffset(offsets, 0), Vec3{});
    EXPECT_EQ(ShakeOffset(offsets, 1), Vec3{});
}

}  // namespace
