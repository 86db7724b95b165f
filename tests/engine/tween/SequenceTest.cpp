/*
 * Checks how sequences place tweens, gaps and callbacks on one timeline and play them as a unit.
 * Note supplies callbacks that record a label with the frame number, so one comparison of the
 * events list covers both order and timing. At 60 frames per second a time in seconds becomes a
 * frame by multiplying by 60. The tests cover layout and loops first, then killing, completing and
 * destroying, and finally real time, nesting and misuse.
 */
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"

using namespace engine;

namespace {

class SequenceTest : public vorn::testing::TweenTest {
protected:
    std::vector<std::string> events;
    TweenCallback Note(std::string what) {
        // The label is moved into the callback, which therefore owns it, while the frame number is
        // read only when the callback runs.
        return [this, what = std::move(what)] {
            events.push_back(what + "@" + std::to_string(Time::frameCount()));
        };
    }
};

float X(const Transform& t) {
    return t.localPosition().x;
}

// The first move covers 0 to 0.5 s and the joined one starts with it. The interval ends at 0.75 s,
// or frame 45, where the callback runs and the second move starts, and that move ends at 1.25 s,
// or frame 75.
TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksLayOutOneTimeline) {
    Transform& a = Object("A");
    Transform& b = Object("B");
    Sequence seq =
        Sequence::Create()
            .Append(DOMoveX(a, 1.f, 0.5f).SetEase(Ease::Linear).OnComplete(Note("a1")))
            .Join(DOMoveX(b, 2.f, 0.25f).SetEase(Ease::Linear).OnComplete(Note("b")))
            .AppendInterval(0.25f)
            .AppendCallback(Note("callback"))
            // Starts from where the first move left A.
            .Append(DOMoveX(a, 3.f, 0.5f).SetEase(Ease::Linear).OnStart(Note("a2 start")))
            .OnComplete(Note("sequence"));
    Frames(15);
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    EXPECT_EQ(X(b), 2.f);
    Frames(25);
    EXPECT_EQ(X(a), 1.f);  // in the interval
    Frames(20);
    // Frame 60 is 1 s, halfway through the second move. Since it starts from 1 and not from 0, the
    // halfway value is 2.
    EXPECT_NEAR(X(a), 2.f, 1e-4f);
    Frames(15);
    EXPECT_EQ(X(a), 3.f);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(events, (std::vector<std::string>{"b@15", "a1@30", "callback@45", "a2 start@45",
                                                "sequence@75"}));
}

TEST_F(SequenceTest, InsertPlacesATweenAtATime) {
    Transform& a = Object("A");
    // Inserting at 0.5 s places the move inside the interval instead of after it, so it starts on
    // frame 30 and is over by frame 45.
    Sequence::Create().AppendInterval(1.f).Insert(0.5f,
                                                  DOMoveX(a, 1.f, 0.25f).OnStart(Note("start")));
    Frames(46);
    EXPECT_EQ(events, std::vector<std::string>{"start@30"});
    EXPECT_EQ(X(a), 1.f);
}

TEST_F(SequenceTest, RestartLoopsRewindTheirTweensAndRepeatTheirCallbacks) {
    Transform& a = Object("A");
    int completed = 0;
    Sequence::Create()
        .Append(DOMoveX(a, 1.f, 0.5f).SetEase(Ease::Linear))
        .Append(DOMoveX(a, 0.f, 0.5f).SetRelative().SetEase(Ease::Linear))  // holds still
        .AppendCallback(Note("end"))
        .SetLoops(3)
        .OnComplete([&] { ++completed; });
    Frames(75);  // 1.25 s: a quarter into the second loop
    // The first move has to go back to its start of 0 for this, as it is half done in the second
    // loop. Without the rewind A would still be at 1.
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    Frames(105);
    EXPECT_EQ(X(a), 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"end@60", "end@120", "end@180"}));
    // The callback inside the sequence runs once per loop, but OnComplete waits for the last loop.
    EXPECT_EQ(completed, 1);
}

TEST_F(SequenceTest, ADelayedYoyoInsideShowsItsStartAgainAfterARestart) {
    Transform& a = Object("A");
    // The delay counts once and not per Yoyo loop, so the move takes 0.5 + 2 * 0.25 = 1 s, and
    // with the interval one loop of the sequence lasts 1.25 s.
    Sequence::Create()
        .Append(DOMoveX(a, 1.f, 0.25f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2, LoopType::Yoyo))
        .AppendInterval(0.25f)
        .SetLoops(2);
    Frames(60);  // 1 s: the first loop is over and the move came back to 0
    EXPECT_EQ(X(a), 0.f);
    Frames(20);  // in the second loop's delay
    EXPECT_EQ(X(a), 0.f);
    Frames(33);
    // Frame 113 is 1.883 s. Less the first loop of 1.25 s and the delay of 0.5 s, 0.133 s of the
    // 0.25 s move are done, which is 0.533 of the way.
    EXPECT_NEAR(X(a), 0.5333f, 1e-3f);  // 1.883 s: 0.133 s into the move out
}

TEST_F(SequenceTest, KillingTheTargetOfOneOfItsTweensStopsOnlyThatTween) {
    Transform& a = Object("A");
    Transform& b = Object("B");
    Sequence seq = Sequence::Create()
                       .Append(DOMoveX(a, 1.f, 1.f).SetEase(Ease::Linear))
                       .Join(DOMoveX(b, 1.f, 1.f).SetEase(Ease::Linear))
                       .OnComplete(Note("done"));
    Frames(30);
    // A stops at the half it has reached, while the timeline keeps its length, so the sequence
    // still completes on frame 60.
    EXPECT_EQ(Tweens::Kill(a), 1);
    EXPECT_FALSE(Tweens::IsTweening(a));
    Frames(30);
    EXPECT_NEAR(X(a), 0.5f, 1e-4f);
    EXPECT_EQ(X(b), 1.f);
    EXPECT_EQ(events, std::vector<std::string>{"done@60"});
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, CompletingASequenceRunsEverythingLeftOnce) {
    Transform& a = Object("A");
    Transform& b = Object("B");
    Sequence seq = Sequence::Create()
                       .Append(DOMoveX(a, 1.f, 1.f).OnComplete(Note("a")))
                       .AppendCallback(Note("mid"))
                       .Append(DOMoveX(b, 1.f, 1.f).OnComplete(Note("b")))
                       .SetTarget(a.gameObject())
                       .OnComplete(Note("sequence"));
    Frames(10);
    // The true asks for completion instead of a plain stop. What is left runs in timeline order
    // within the same frame, including the move of B, which hasn't started yet. The result is 1
    // because the sequence counts as one and its inner move of A isn't counted again.
    EXPECT_EQ(Tweens::Kill(a.gameObject(), true), 1);  // its move of A ends with it
    EXPECT_EQ(X(a), 1.f);
    EXPECT_EQ(X(b), 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"a@10", "mid@10", "b@10", "sequence@10"}));
    EXPECT_FALSE(seq.IsActive());
    // Runs past the original length of 2 s to show that no callback comes a second time.
    Frames(120);
    EXPECT_EQ(events.size(), 4u);
}

TEST_F(SequenceTest, RunsOnRealTimeWhenAskedAndItsTweensFollowIt) {
    Transform& a = Object("A");
    Sequence::Create().Append(DOMoveX(a, 1.f, 0.5f)).SetUpdate(true);
    // With a time scale of 0, scaled time stands still. The move can only finish if it takes its
    // time from the sequence, as SetUpdate is called on the sequence alone.
    Time::SetTimeScale(0);
    Seconds(0.5);
    EXPECT_EQ(X(a), 1.f);
}

TEST_F(SequenceTest, ASequenceTargetDestroyedEndsItSilently) {
    Transform& a = Object("A");
    GameObject& owner = Make("Owner");
    // The target is an object that no tween moves. Destroying it must end the sequence and the
    // move of A inside it, without running OnComplete.
    Sequence seq =
        Sequence::Create().Append(DOMoveX(a, 1.f, 1.f)).SetTarget(owner).OnComplete(Note("done"));
    Frames(5);
    Destroy(&owner);
    Frames(90);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(a));
    EXPECT_TRUE(events.empty());
}

TEST_F(SequenceTest, NestedSequencesPlayInsideTheirParent) {
    Transform& a = Object("A");
    Sequence inner = Sequence::Create().Append(DOMoveX(a, 1.f, 0.5f)).AppendCallback(Note("inner"));
    // The inner sequence starts at 0.5 s and lasts 0.5 s, so both callbacks fall on frame 60, and
    // the inner one has to run first.
    Sequence::Create().AppendInterval(0.5f).Append(inner).AppendCallback(Note("outer"));
    Frames(70);
    EXPECT_EQ(X(a), 1.f);
    EXPECT_EQ(events, (std::vector<std::string>{"inner@60", "outer@60"}));
}

TEST_F(SequenceTest, MisuseIsIgnoredWithAWarning) {
    log::Quiet quiet;
    Transform& a = Object("A");
    Sequence seq = Sequence::Create().Append(DOMoveX(a, 1.f, 0.5f));
    Tween endless = DOMoveX(a, 2.f, 0.5f).SetLoops(-1);
    Sequence::Create().Append(endless).Append(endless);  // once only, and played for one loop
    seq.SetLoops(2, LoopType::Yoyo);                     // sequences restart
    Frames(1);
    // If this were accepted, the sequence would still be active after the second that follows. Its
    // two loops of 0.5 s are over by then.
    seq.AppendInterval(10.f);  // too late: it has started
    Seconds(1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(endless.IsActive());
}

}  // namespace
