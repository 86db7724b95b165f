/*
 * Checks when tweens start, how far they are at a given time and on which frame they end. The
 * tests step a known number of frames at 60 per second, then compare with values worked out by
 * hand, mostly under a linear ease to keep the arithmetic plain. Values in mid-run are compared
 * with a tolerance, while end values are mostly compared exactly, because a tween must land on its
 * target and not near it. Delays, loops, time scale and callbacks are then varied around that same
 * pattern.
 */
#include <cmath>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenTiming : public vorn::testing::TweenTest {};

float X(const Transform& t) {
    return t.localPosition().x;
}

TEST_F(TweenTiming, RunsForItsDurationThenEndsExactlyOnItsValue) {
    Transform& t = Object();
    int completed = 0;
    Tween tween = DOMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
    EXPECT_TRUE(tween.IsActive());
    Frames(30);
    EXPECT_NEAR(X(t), 5.f, 1e-4f);
    // Frame 59 of 60: still running, so rounding in the summed frame times must not end the tween
    // early.
    Frames(29);
    EXPECT_EQ(completed, 0);
    EXPECT_TRUE(tween.IsActive());
    Frames(1);
    EXPECT_EQ(X(t), 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
    Frames(5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    Transform& t = Object();
    DOMoveX(t, 1.f, 1.f);
    Frames(30);
    // Out quad at half time: 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(X(t), 0.75f, 1e-4f);
}

struct LoopCase {
    const char* name;
    int loops;
    LoopType type;
    double at;       // seconds
    float expected;  // x at that time (linear from 0 to 10 over 1 s per loop)
    bool stillRunning;
};

class TweenLoops : public vorn::testing::TweenTest,
                   public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, ValueAndStateAtTheLoopsEndPoints) {
    const LoopCase& c = GetParam();
    Transform& t = Object();
    int completed = 0;
    Tween tween =
        DOMoveX(t, 10.f, 1.f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completed;
        });
    Seconds(c.at);
    EXPECT_NEAR(X(t), c.expected, 1e-3f);
    EXPECT_EQ(tween.IsActive(), c.stillRunning);
    // A finished tween completes once however many loops it had, and one that still runs has not
    // completed at all.
    EXPECT_EQ(completed, c.stillRunning ? 0 : 1);
}

// In the last case 11.25 s is a quarter into the twelfth loop, which runs backwards: 10 - 2.5 =
// 7.5. The names become part of the test names, so they have to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Loops, TweenLoops,
    ::testing::Values(LoopCase{"RestartMidSecondLoop", 3, LoopType::Restart, 1.5, 5.f, true},
                      LoopCase{"RestartEndsOnEnd", 3, LoopType::Restart, 3.0, 10.f, false},
                      LoopCase{"YoyoGoesBack", 2, LoopType::Yoyo, 1.25, 7.5f, true},
                      LoopCase{"YoyoEvenEndsOnStart", 2, LoopType::Yoyo, 2.0, 0.f, false},
                      LoopCase{"YoyoOddEndsOnEnd", 3, LoopType::Yoyo, 3.0, 10.f, false},
                      LoopCase{"ForeverRestart", -1, LoopType::Restart, 10.25, 2.5f, true},
                      LoopCase{"ForeverYoyoBackwardsLoop", -1, LoopType::Yoyo, 11.25, 7.5f, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTiming, YoyoMirrorsTheEaseOnTheWayBack) {
    Transform& t = Object();
    DOMoveX(t, 1.f, 1.f).SetEase(Ease::InQuad).SetLoops(2, LoopType::Yoyo);
    Seconds(0.25);
    const float out = X(t);
    Seconds(1.5);  // 0.25 s before the end of the way back
    // The way back retraces the curve: 0.25 s before the end it is at 0.25 * 0.25 = 0.0625 again.
    // Easing afresh from 1 to 0 would give 1 - 0.75 * 0.75 = 0.4375 here.
    EXPECT_NEAR(X(t), out, 1e-4f);
    EXPECT_NEAR(out, 0.0625f, 1e-4f);
}

TEST_F(TweenTiming, DelayHoldsTheStartAndTheStartValueIsReadWhenItStarts) {
    Transform& t = Object();
    std::vector<std::string> events;
    DOMoveX(t, 10.f, 1.f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { events.push_back("start@" + std::to_string(Time::frameCount())); })
        .OnComplete([&] { events.push_back("complete@" + std::to_string(Time::frameCount())); });
    Frames(10);
    t.SetLocalPosition({4, 0, 0});  // moved during the delay: the tween starts from here
    // Frame 30 is the end of the delay: the tween starts there with no progress yet, so the object
    // is still at 4.
    Frames(20);
    EXPECT_NEAR(X(t), 4.f, 1e-5f);
    EXPECT_EQ(events, std::vector<std::string>{"start@30"});
    Frames(30);
    // Half of the way from 4 to 10. A start value read at creation would have given 5.
    EXPECT_NEAR(X(t), 7.f, 1e-4f);
    Frames(30);
    EXPECT_EQ(X(t), 10.f);
    EXPECT_EQ(events, (std::vector<std::string>{"start@30", "complete@90"}));
}

TEST_F(TweenTiming, ScaledTweensStopWhileTimeScaleIsZeroUnscaledOnesRunOn) {
    Transform& scaled = Object("Scaled");
    Transform& unscaled = Object("Unscaled");
    DOMoveX(scaled, 1.f, 1.f).SetEase(Ease::Linear);
    DOMoveX(unscaled, 1.f, 1.f).SetEase(Ease::Linear).SetUpdate(true);
    Time::SetTimeScale(0);
    Seconds(1);
    // Exact, since no scaled time has passed at all.
    EXPECT_EQ(X(scaled), 0.f);
    EXPECT_EQ(X(unscaled), 1.f);
    EXPECT_FALSE(Tweens::IsTweening(unscaled));
    Time::SetTimeScale(0.5f);
    // One second at half speed is 0.5 s on the scaled clock; the last half second at full speed
    // completes the move.
    Seconds(1);
    EXPECT_NEAR(X(scaled), 0.5f, 1e-4f);
    Time::SetTimeScale(1);
    Seconds(0.5);
    EXPECT_EQ(X(scaled), 1.f);
}

TEST_F(TweenTiming, DelayRunsOnTheTweensOwnClock) {
    Transform& t = Object();
    DOMoveX(t, 1.f, 0.5f).SetDelay(0.5f).SetUpdate(true);
    Time::SetTimeScale(0);
    // Delay and move take 0.5 s each on the unscaled clock. A delay on the scaled clock would
    // never end here.
    Seconds(1);
    EXPECT_EQ(X(t), 1.f);
}

// Starts a tween and a one-second wait in the same Update.
class Starter : public Behaviour {
public:
    // -1 means not finished yet, which no frame number can equal.
    int tweenDone = -1, waitDone = -1, zeroSeenInLate = 0;
    void Update() override {
        // Acts in a single frame, so the tween and the wait begin together and can be compared.
        if (Time::frameCount() != 3) return;
        DOMoveX(transform(), 1.f, 1.f).OnComplete([this] {
            tweenDone = static_cast<int>(Time::frameCount());
        });
        DOScale(transform(), 2.f, 0.f);
        StartCoroutine(Wait());
    }
    void LateUpdate() override {
        if (Time::frameCount() == 3) zeroSeenInLate = transform().localScale().x == 2.f;
    }
    Routine Wait() {
        co_await WaitForSeconds(1);
        waitDone = static_cast<int>(Time::frameCount());
    }
};

TEST_F(TweenTiming, CountsFromTheFrameItIsCreatedInLikeAWait) {
    Starter& s = Make().AddComponent<Starter>();
    Frames(70);
    // Created in frame 3 and 60 frames long, so it ends in frame 63; the creating frame itself
    // adds no progress.
    EXPECT_EQ(s.tweenDone, 63);
    EXPECT_EQ(s.waitDone, s.tweenDone);
    EXPECT_TRUE(s.zeroSeenInLate);  // a zero-length tween lands before LateUpdate of its frame
}

TEST_F(TweenTiming, CallbacksRunInOrderStartUpdatesThenComplete) {
    float value = 0;
    std::vector<std::string> events;
    // Three frames long, so three updates are expected. The values in the events show that start
    // runs before the first write and complete after the last.
    Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 3 / 60.f)
        .OnStart([&] { events.push_back("start " + std::to_string(value)); })
        .OnUpdate([&] { events.push_back("update"); })
        .OnComplete([&] { events.push_back("complete " + std::to_string(value)); });
    Frames(6);
    EXPECT_EQ(events, (std::vector<std::string>{"start 0.000000", "update", "update", "update",
                                                "complete 1.000000"}));
}

TEST_F(TweenTiming, RelativeAndFrom) {
    Transform& a = Object("A", {2, 0, 0});
    Transform& b = Object("B", {2, 0, 0});
    Transform& c = Object("C", {2, 0, 0});
    DOMoveX(a, 3.f, 0.5f).SetRelative();
    DOMoveX(b, 8.f, 0.5f).SetEase(Ease::Linear).From();
    // From(true) counts from the current value: it starts at 2 + 1 = 3 and returns to 2, while b
    // above starts at 8 itself.
    DOMoveX(c, 1.f, 0.5f).From(true);
    EXPECT_EQ(X(b), 8.f);  // From() jumps at once
    EXPECT_EQ(X(c), 3.f);
    Frames(15);
    // Halfway back from 8 to 2.
    EXPECT_NEAR(X(b), 5.f, 1e-4f);
    Frames(15);
    EXPECT_EQ(X(a), 5.f);
    EXPECT_EQ(X(b), 2.f);
    EXPECT_EQ(X(c), 2.f);
}

TEST_F(TweenTiming, RotationTurnsTheShortWayAndEndsOnTheGivenAngles) {
    Transform& t = Object();
    t.SetLocalEulerAngles({0, 0, 345});
    DORotate(t, {0, 0, 15}, 1.f).SetEase(Ease::Linear);
    Frames(30);
    // The short way from 345 to 15 is 30 degrees through 360, with its middle at 0; the long way
    // would be at 180. The remainder maps angles just below 360 to small negative ones, so both
    // sides of zero pass.
    EXPECT_NEAR(std::remainder(t.localEulerAngles().z, 360.f), 0.f, 1e-3f);
    Frames(30);
    // The given angle itself, not the equal turn of 375 reached by counting up from 345.
    EXPECT_EQ(t.localEulerAngles().z, 15.f);
}

TEST_F(TweenTiming, RelativeRotationTurnsTheFullAmount) {
    Transform& t = Object();
    // Two full turns end where they began, so a tween taking the shortest way would not move at
    // all. Halfway it must read 360, not wrapped to 0.
    DOLocalRotate(t, {0, 0, 720}, 1.f).SetRelative().SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(t.localEulerAngles().z, 360.f, 1e-2f);
}

TEST_F(TweenTiming, WorldMovesFollowTheParentAndAxisMovesLeaveTheOtherAxes) {
    Transform& parent = Object("Parent", {10, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    Transform& child = Make("Child", &parent).transform();
    DOMove(child, {14, 6, 0}, 0.5f);
    Transform& other = Object("Other", {1, 2, 3});
    DOMoveY(other, 9.f, 0.5f);
    // Runs together with the Y move on the same transform; each has to leave the other's axis
    // alone or one result is lost.
    DOLocalMoveX(other, -1.f, 0.5f);
    Seconds(0.5);
    EXPECT_EQ(child.position(), (Vec3{14, 6, 0}));
    // The parent sits at 10 with scale 2, so world (14, 6) is ((14 - 10) / 2, 6 / 2) = (2, 3)
    // locally.
    EXPECT_EQ(child.localPosition(), (Vec3{2, 3, 0}));
    EXPECT_EQ(other.localPosition(), (Vec3{-1, 9, 3}));
}

TEST_F(TweenTiming, SpeedBasedTweensTakeTheirLengthFromTheDistance) {
    Transform& t = Object("Walker", {1, 0, 0});
    int completed = 0;
    // The 2 is a speed here, not a duration: from (1, 0) to (4, 4) is 5 units, which takes 2.5 s.
    DOMove(t, {4, 4, 0}, 2.f).SetSpeedBased().SetEase(Ease::Linear).OnComplete([&] {
        ++completed;
    });
    Seconds(1);
    EXPECT_NEAR(Vec3::Distance(t.position(), {2.2f, 1.6f, 0}), 0.f, 1e-4f);  // 2 of 5 units
    Seconds(1.5);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(t.position(), (Vec3{4, 4, 0}));
}

TEST_F(TweenTiming, PlainValueTweenEndsEarlyWithItsTarget) {
    Transform& owner = Object();
    float value = 0;
    int completed = 0;
    Tween tween = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 1.f, 1.f)
                      .SetTarget(owner)
                      .OnComplete([&] { ++completed; });
    Frames(10);
    Destroy(&owner.gameObject());
    Frames(1);  // the object goes at the end of this frame
    // Read only after the frame in which the object goes, because the tween may still write during
    // it.
    const float reached = value;
    Frames(60);
    EXPECT_EQ(value, reached);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tween.IsActive());
}

}  // namespace
