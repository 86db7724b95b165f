/*
 * Runs named, delayed and repeating calls on a behaviour and compares the notes they leave, each a
 * name and the frame it ran in. The expected frames rest on 60 frames to a second of game time, so
 * 0.5 s falls on frame 30. Pausing, cancelling and the end of the behaviour are checked by what is
 * missing from the notes.
 */
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class Caller : public Behaviour {
public:
    std::vector<std::string> calls;
    // The callback holds this, so the Caller has to be alive whenever it runs; the name is copied
    // into it.
    std::function<void()> Note(std::string name) {
        return [this, name] { calls.push_back(name + " " + std::to_string(Time::frameCount())); };
    }
};

class SchedulerTest : public vorn::testing::HeadlessTest {
protected:
    Caller& caller = Make("Caller").AddComponent<Caller>();
};

using V = std::vector<std::string>;

TEST_F(SchedulerTest, InvokeRunsOnceAfterItsDelayOfGameTime) {
    caller.Invoke("a", caller.Note("a"), 0.5f);
    EXPECT_TRUE(caller.IsInvoking("a"));
    // One frame short of the delay. The next 31 end at frame 60, where a wrongly repeated call
    // would show.
    Frames(29);
    EXPECT_TRUE(caller.calls.empty());
    Frames(31);
    EXPECT_EQ(caller.calls, V{"a 30"});
    EXPECT_FALSE(caller.IsInvoking("a"));
}

TEST_F(SchedulerTest, InvokeRepeatingRunsAtItsRateAfterItsDelay) {
    caller.InvokeRepeating("r", caller.Note("r"), 0.5f, 0.25f);
    Seconds(1.5);
    // 0.25 s is 15 frames, and 1.5 s ends on frame 90, which still counts.
    EXPECT_EQ(caller.calls, (V{"r 30", "r 45", "r 60", "r 75", "r 90"}));
    EXPECT_TRUE(caller.IsInvoking("r"));
}

TEST_F(SchedulerTest, ScheduledCallsWaitWhileTimeScaleIsZero) {
    caller.Invoke("a", caller.Note("a"), 0.25f);
    caller.InvokeRepeating("r", caller.Note("r"), 0.f, 0.5f);
    Frames(1);
    Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(caller.calls, V{"r 1"});
    Time::SetTimeScale(1);
    Seconds(0.5);
    // Frames go on counting through the 300 paused ones while game time stands still, so game
    // frames 15 and 30 become 315 and 330.
    EXPECT_EQ(caller.calls, (V{"r 1", "a 315", "r 330"}));
}

TEST_F(SchedulerTest, CancelByNameOrAll) {
    caller.InvokeRepeating("r", caller.Note("r"), 0.f, 0.1f);
    caller.Invoke("a", caller.Note("a"), 0.5f);
    caller.Invoke("b", caller.Note("b"), 0.5f);
    Frames(1);
    caller.CancelInvoke("r");
    EXPECT_FALSE(caller.IsInvoking("r"));
    EXPECT_TRUE(caller.IsInvoking("a"));
    caller.CancelInvoke();
    Seconds(1);
    EXPECT_EQ(caller.calls, V{"r 1"});
}

TEST_F(SchedulerTest, ARepeatingCallMayCancelItself) {
    int count = 0;
    caller.InvokeRepeating(
        "r",
        [&] {
            // Cancels from inside its own run; the remaining time would allow many more calls.
            if (++count == 3) caller.CancelInvoke("r");
        },
        0.f, 0.1f);
    Seconds(2);
    EXPECT_EQ(count, 3);
}

TEST_F(SchedulerTest, CallsEndWithTheBehaviourButNotWithDeactivation) {
    Caller& other = Make("Other").AddComponent<Caller>();
    int otherCalls = 0;
    caller.Invoke("a", caller.Note("a"), 0.5f);
    other.InvokeRepeating(
        "r", [&otherCalls] { ++otherCalls; }, 0.f, 0.25f);
    caller.gameObject().SetActive(false);  // scheduled calls belong to the behaviour's life
    Destroy(&other);                       // goes at the end of the next frame, after one call
    Seconds(1);
    EXPECT_EQ(caller.calls, V{"a 30"});
    EXPECT_EQ(otherCalls, 1);
}

}  // namespace
