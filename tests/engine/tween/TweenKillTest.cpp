/*
 * Ends tweens in the ways open to a caller and checks what is left behind: the value, the
 * callbacks run, the handle and the count of active tweens. Kills go by target, by component, by
 * object, through a handle or for all at once, with or without completing. Later tests do this
 * from inside a tween's own callbacks, or take away the target or the World under a running tween.
 * Most callbacks capture locals by reference, so those locals have to outlive the frames that are
 * stepped.
 */
#include <memory>
#include <vector>

#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

class TweenKill : public vorn::testing::TweenTest {};

float X(const Transform& t) {
    return t.localPosition().x;
}

TEST_F(TweenKill, ByTargetWithoutCompletingLeavesTheValueWhereItIs) {
    Transform& t = Object();
    int completed = 0;
    Tween tween = DOMoveX(t, 10.f, 1.f).OnComplete([&] { ++completed; });
    // Half of the 60-frame move, so the value is clearly between its ends.
    Frames(30);
    const float mid = X(t);
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(t));
    // Runs past the time the move would have ended, so a tween that was only hidden would show
    // here.
    Frames(60);
    EXPECT_EQ(X(t), mid);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(Tweens::Kill(t), 0);
}

TEST_F(TweenKill, ByTargetWithCompleteJumpsToTheEndAndRunsOnCompleteOnce) {
    Transform& t = Object();
    int completed = 0;
    // Starts true so that the check below passes only if the callback ran and found the tween
    // already inactive.
    bool activeInCallback = true;
    // The lambda refers to the handle being initialised here; that works because it first runs in
    // the Kill below, when the handle is set.
    Tween tween = DOMoveX(t, 10.f, 1.f).OnComplete([&] {
        ++completed;
        activeInCallback = tween.IsActive() || Tweens::IsTweening(t);
    });
    Frames(10);
    Tweens::Kill(t, true);
    EXPECT_EQ(X(t), 10.f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(activeInCallback);
    // Passes the natural end at frame 60, where a second completion would come.
    Frames(60);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenKill, CompletingATweenThatHasNotStartedRunsItsWholeLife) {
    Transform& t = Object("T", {1, 0, 0});
    std::vector<const char*> events;
    DOMoveX(t, 5.f, 1.f)
        .SetDelay(3.f)
        .SetRelative()
        .OnStart([&] { events.push_back("start"); })
        .OnComplete([&] { events.push_back("complete"); });
    Frames(2);
    // Still inside the 3 s delay, so completing has to read the start value first: 1 plus the
    // relative 5 gives 6.
    Tweens::Kill(t, true);
    EXPECT_EQ(X(t), 6.f);
    EXPECT_EQ(events, (std::vector<const char*>{"start", "complete"}));
}

TEST_F(TweenKill, CompletingAnEndlessYoyoEndsOnTheEndValue) {
    Transform& t = Object();
    Tween tween = DOMoveX(t, 4.f, 1.f).SetLoops(-1, LoopType::Yoyo);
    // Halfway back from 4 to 0. An endless tween has no last loop to take its end from, so
    // completing settles on the end value and not on the start the yoyo is heading for.
    Seconds(1.5);
    tween.Complete();
    EXPECT_EQ(X(t), 4.f);
    EXPECT_FALSE(tween.IsActive());
}

// A component with a getter and setter pair, so that a tween can belong to it and not to the
// transform.
class Gauge : public Behaviour {
public:
    float level = 0;
    float Level() const { return level; }
    void SetLevel(float v) { level = v; }
};

TEST_F(TweenKill, KillingAnObjectStopsTheTweensOfItsComponentsKillingAComponentOnlyItsOwn) {
    GameObject& go = Make("Bar");
    Gauge& gauge = go.AddComponent<Gauge>();
    DOScale(go.transform(), 2.f, 1.f);
    Tweens::To<&Gauge::Level, &Gauge::SetLevel>(gauge, 1.f, 1.f);
    EXPECT_TRUE(Tweens::IsTweening(go));
    // Only the level tween belongs to the gauge; the scale tween belongs to the transform and runs
    // on until the object itself is killed.
    EXPECT_EQ(Tweens::Kill(gauge), 1);
    EXPECT_TRUE(Tweens::IsTweening(go.transform()));
    EXPECT_FALSE(Tweens::IsTweening(gauge));
    EXPECT_EQ(Tweens::Kill(go), 1);
    EXPECT_FALSE(Tweens::IsTweening(go));
}

TEST_F(TweenKill, SetTargetCannotTakeATweenOffTheObjectItWrites) {
    log::Quiet quiet;
    Transform& t = Object("Mover");
    GameObject& other = Make("Other");
    DOMoveX(t, 1.f, 0.5f).SetTarget(other);  // ignored: the move writes its transform
    EXPECT_FALSE(Tweens::IsTweening(other));
    // The move still runs to its end on its own transform, so the refused target did not stop it.
    Seconds(0.5);
    EXPECT_EQ(X(t), 1.f);
}

TEST_F(TweenKill, ATweenStartedByOnCompleteDuringAKillSurvivesIt) {
    Transform& t = Object();
    Tween next;
    DOMoveX(t, 1.f, 1.f).OnComplete([&] { next = DOMoveX(t, 0.f, 1.f); });
    // The count covers the tween that was there when the kill began, not the one its callback
    // adds. That one starts from 1, where completing left the value, and goes back to 0.
    EXPECT_EQ(Tweens::Kill(t, true), 1);
    EXPECT_TRUE(next.IsActive());
    Seconds(1);
    EXPECT_EQ(X(t), 0.f);
}

TEST_F(TweenKill, KillAllStopsEveryTween) {
    Transform& a = Object("A");
    Transform& b = Object("B");
    float plain = 0;
    int completed = 0;
    DOMoveX(a, 1.f, 1.f).OnComplete([&] { ++completed; });
    // Endless, so its callback can only run because KillAll completes it.
    DOMoveX(b, 1.f, 1.f).SetLoops(-1).OnComplete([&] { ++completed; });
    Tweens::To([&] { return plain; }, [&](float v) { plain = v; }, 1.f, 1.f).OnComplete([&] {
        ++completed;
    });
    EXPECT_EQ(Tweens::KillAll(true), 3);
    EXPECT_EQ(completed, 3);
    EXPECT_EQ(plain, 1.f);
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenKill, ADestroyedTargetEndsItsTweenSilently) {
    GameObject& go = Make("Doomed");
    Gauge& gauge = go.AddComponent<Gauge>();
    int calls = 0;
    Tween move =
        DOMoveX(go.transform(), 1.f, 1.f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    // Its delay lasts 30 frames, so it is still waiting when the object goes: a tween that has not
    // started must end as quietly as a running one.
    Tween level = Tweens::To<&Gauge::Level, &Gauge::SetLevel>(gauge, 1.f, 1.f).SetDelay(0.5f);
    Frames(5);
    const int before = calls;
    Destroy(&go);
    Frames(1);
    // Long enough for both tweens to have finished had they lived on.
    Frames(120);
    EXPECT_EQ(calls, before + 1);  // the last update ran before the object went at frame end
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(level.IsActive());
    EXPECT_EQ(Tweens::activeCount(), 0u);
}

TEST_F(TweenKill, HandlesStayDeadWhenTheirRecordIsReused) {
    Transform& t = Object();
    // Zero length, so it is over within the two frames and its record is free for the next tween.
    Tween first = DOMoveX(t, 1.f, 0.f);
    Frames(2);
    EXPECT_FALSE(first.IsActive());
    Tween second = DOMoveX(t, 2.f, 1.f);
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(first.IsActive());
    first.Kill(true);  // must not touch the new tween
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween().IsActive());
}

TEST_F(TweenKill, ATweenMayKillItselfFromItsOwnCallbacks) {
    Transform& t = Object();
    Tween tween;
    int updates = 0;
    // The handle is captured by reference because the callback is built before the tween is
    // assigned to it; no frame runs in between.
    tween = DOMoveX(t, 1.f, 1.f).OnUpdate([&] {
        if (++updates == 3) tween.Kill();
    });
    Frames(10);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenKill, CompletingFromItsOwnUpdateCompletesOnce) {
    Transform& t = Object();
    Tween tween;
    int updates = 0, completed = 0;
    tween = DOMoveX(t, 1.f, 1.f)
                .OnUpdate([&] {
                    ++updates;
                    // Completing runs one last update, which calls Complete again from inside the
                    // first call. That nested call must do nothing, or the two would recurse
                    // without end.
                    tween.Complete();
                })
                .OnComplete([&] { ++completed; });
    Frames(3);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(updates, 2);  // the first frame's, then the one at the end
    EXPECT_EQ(X(t), 1.f);
}

TEST_F(TweenKill, ANewWorldStartsWithNoTweens) {
    Transform& t = Object();
    auto alive = std::make_shared<int>(0);
    Tween old = DOMoveX(t, 1.f, 1.f).OnComplete([alive] { ++*alive; });
    {
        World second;  // the manager moves to the newest World
        EXPECT_EQ(Tweens::activeCount(), 0u);
        EXPECT_FALSE(old.IsActive());
        // Down from 2 while the callback held its copy, so the closure was destroyed and not
        // merely left out of the count.
        EXPECT_EQ(alive.use_count(), 1);  // the old callback was released, never run
        second.StepFrames(2);
    }
    EXPECT_EQ(*alive, 0);
}

}  // namespace
