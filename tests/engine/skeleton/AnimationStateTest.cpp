/*
 * Steps an engine::AnimationState through hand-fed times over the small hero skeleton and checks
 * which events and completions fire, in what order and how often. Typically a test starts an
 * animation with SetAnimation, hangs a Recorder on the returned entry, advances with Update and
 * then reads the recorded names or the entry's counters. Handlers go on before the first Update so
 * that an event at time 0 is not missed. Later tests carry the result into a Skeleton through
 * Apply, and the last samples the motion curves alone through EvaluateMotion.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "HeroSkeleton.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::AnimationState;
using engine::EventData;
using engine::TrackEntry;

// Records what an entry fires, in order: event names and "complete".
struct Recorder {
    std::vector<std::string> fired;
    std::vector<double> at;  // track time of each firing
    // The handlers capture this, so a Recorder must neither move nor die while the entry can still
    // fire; as a fixture member it lasts for the whole test body.
    void Watch(TrackEntry& e) {
        e.Event.Add([this](TrackEntry& t, const EventData& d) {
            fired.push_back(d.name);
            at.push_back(t.trackTime());
        });
        e.Complete.Add([this](TrackEntry& t) {
            fired.push_back("complete");
            at.push_back(t.trackTime());
        });
    }
};

class AnimationStateTest : public ::testing::Test {
protected:
    // Declared ahead of state because members initialise in declaration order and state is built
    // from it.
    std::shared_ptr<const engine::SkeletonData> data = vorn::testing::HeroData();
    AnimationState state{data};
    Recorder rec;
};

TEST_F(AnimationStateTest, SinglePlayCompletesOnceAtItsEnd) {
    auto entry = state.SetAnimation(0, "wave", false);
    ASSERT_TRUE(entry);
    rec.Watch(*entry);
    // Steps of 0.25 are exact in binary: three reach 0.75 and the fourth lands right on the
    // 1-second end, with no rounding to blur the check.
    for (int i = 0; i < 3; ++i) state.Update(0.25f);
    EXPECT_FALSE(entry->completion().fired());
    state.Update(0.25f);
    EXPECT_TRUE(entry->completion().fired());
    // Two more seconds pass, twice the duration, and the entry must neither complete again nor run
    // past 1.0.
    for (int i = 0; i < 8; ++i) state.Update(0.25f);
    EXPECT_EQ(entry->completedLoops(), 1);
    EXPECT_DOUBLE_EQ(entry->animationTime(), 1.0);  // held at the end
}

TEST_F(AnimationStateTest, LoopCompletesAtEveryLoopEndAndSignalsTheFirst) {
    auto entry = state.SetAnimation(0, "march", true);
    rec.Watch(*entry);
    for (int i = 0; i < 3; ++i) state.Update(0.125f);
    EXPECT_FALSE(entry->completion().fired());
    state.Update(0.125f);
    EXPECT_TRUE(entry->completion().fired());
    EXPECT_EQ(entry->completedLoops(), 1);
    // The track stands at 0.5 and goes to 2.0, crossing the ends at 1.0, 1.5 and 2.0, so the count
    // rises from 1 to 4.
    state.Update(1.5f);  // three loop ends in one step each count
    EXPECT_EQ(entry->completedLoops(), 4);
}

TEST_F(AnimationStateTest, EventsFireOnTheFrameThatReachesTheirTime) {
    auto entry = state.SetAnimation(0, "wave", false);
    rec.Watch(*entry);
    std::vector<const EventData*> seen;
    // Keeps pointers that are read after the loop, so the data handed to handlers has to outlive
    // the Update that fired it.
    state.Event.Add([&](TrackEntry&, const EventData& d) { seen.push_back(&d); });
    int frame = 0, hitFrame = -1;
    // Runs ten frames past the 60-frame duration, so a repeated event or second completion would
    // show in the list. The hit is due at 0.5 seconds, which is 30 frames of 1/60.
    while (frame < 70) {
        state.Update(1.0f / 60.0f);
        ++frame;
        if (hitFrame < 0 && !rec.fired.empty() && rec.fired.back() == "hit") hitFrame = frame;
    }
    EXPECT_EQ(rec.fired, (std::vector<std::string>{"start", "hit", "complete"}));
    EXPECT_EQ(hitFrame, 30);
    ASSERT_EQ(seen.size(), 2u);  // the state-wide handler sees events too
    EXPECT_EQ(seen[1]->intValue, 3);
    EXPECT_EQ(seen[1]->stringValue, "boom");
}

TEST_F(AnimationStateTest, LoopingEventsFireEveryLoopBeforeThatLoopsCompletion) {
    auto entry = state.SetAnimation(0, "march", true);
    rec.Watch(*entry);
    // One step spans two loops of 0.5: step at 0.25, end at 0.5, step at 0.75, end at 1.0. Firing
    // all events first and counting loops afterwards would give the wrong order.
    state.Update(1.0f);
    EXPECT_EQ(rec.fired, (std::vector<std::string>{"step", "complete", "step", "complete"}));
}

TEST_F(AnimationStateTest, TimeScaleStretchesAndZeroHolds) {
    auto entry = state.SetAnimation(0, "wave", false);
    rec.Watch(*entry);
    state.timeScale = 0;
    // No track time is added, yet the event at time 0 must fire, and only once over the 100
    // updates.
    for (int i = 0; i < 100; ++i) state.Update(0.1f);
    // Only the event at time 0 has been reached.
    EXPECT_EQ(rec.fired, std::vector<std::string>{"start"});
    EXPECT_DOUBLE_EQ(entry->trackTime(), 0);
    state.timeScale = 2;
    // At scale 2 this advances 0.5, onto the hit; the next step reaches the end at 1.0.
    state.Update(0.25f);
    EXPECT_EQ(rec.fired.back(), "hit");
    state.Update(0.25f);
    EXPECT_TRUE(entry->completion().fired());
}

TEST_F(AnimationStateTest, AnEntryReplacedByAHandlerFiresNothingMore) {
    auto march = state.SetAnimation(0, "march", true);
    rec.Watch(*march);
    std::shared_ptr<TrackEntry> wave;
    march->Complete.Add([&](TrackEntry&) { wave = state.SetAnimation(0, "wave", false); });
    // The step would cover two march loops, but the handler swaps the animation at the first loop
    // end. The old entry loses the rest of the step, and the new one does not inherit it.
    state.Update(1.0f);
    EXPECT_EQ(rec.fired, (std::vector<std::string>{"step", "complete"}));
    ASSERT_TRUE(wave);
    EXPECT_EQ(state.GetCurrent(0), wave);
    EXPECT_DOUBLE_EQ(wave->trackTime(), 0);  // starts with the next update
    EXPECT_EQ(march->completedLoops(), 1);
}

TEST_F(AnimationStateTest, ZeroLengthAnimationsCompleteAtOnce) {
    auto once = state.SetAnimation(0, "blink", false);
    // Two updates give a single play one completion and a looped one two, so a zero duration must
    // not turn into endless loop ends within a step.
    state.Update(0.016f);
    state.Update(0.016f);
    EXPECT_EQ(once->completedLoops(), 1);
    auto looped = state.SetAnimation(0, "blink", true);
    state.Update(0.016f);
    state.Update(0.016f);
    EXPECT_EQ(looped->completedLoops(), 2);
}

TEST_F(AnimationStateTest, MissingAnimationOrTrackIsAnErrorTheCallerSees) {
    auto idle = state.SetAnimation(0, "idle", true);
    vorn::testing::LogCapture log;
    EXPECT_EQ(state.SetAnimation(0, "jump", true), nullptr);
    EXPECT_EQ(log.OnlyError(), "skeleton \"hero\" (hero.json) has no animation \"jump\"");
    EXPECT_EQ(state.SetAnimation(1, "idle", true), nullptr);
    EXPECT_EQ(log.errors.back(), "skeleton \"hero\" (hero.json) supports track 0 only, not track 1");
    EXPECT_EQ(state.GetCurrent(0), idle);  // what played keeps playing
}

TEST_F(AnimationStateTest, ApplyPosesTheMovedSlotsOnly) {
    engine::Skeleton skeleton(data);
    state.SetAnimation(0, "wave", false);
    state.Update(0.25f);  // a quarter of the bob: at its top
    state.Apply(skeleton);
    // The motion's amount, 0.2, is the height of the peak. Its slot list names only the body, so
    // slot 1 keeps the default pose.
    EXPECT_NEAR(skeleton.slots()[0].pose.offset.y, 0.2f, 1e-5);
    EXPECT_EQ(skeleton.slots()[1].pose, engine::Pose{});

    skeleton.SetSlotsToSetupPose();
    EXPECT_EQ(skeleton.slots()[0].pose, engine::Pose{});
    state.Apply(skeleton);  // applying again restores the pose and fires nothing
    EXPECT_NEAR(skeleton.slots()[0].pose.offset.y, 0.2f, 1e-5);
}

TEST_F(AnimationStateTest, SpinTurnsTheWholeFigureAboutItsOrigin) {
    engine::Skeleton skeleton(data);
    state.SetAnimation(0, "spin", false);
    // 0.125 of 0.5 seconds is phase 0.25, a turn of -90 degrees, which carries the body from (0,
    // 0.5) to (0.5, 0).
    state.Update(0.125f);
    state.Apply(skeleton);
    engine::SlotPlacement body = skeleton.Placement(0);  // set up at (0, 0.5)
    EXPECT_NEAR(body.rotation, -90, 1e-3);
    EXPECT_NEAR(body.position.x, 0.5f, 1e-5);
    EXPECT_NEAR(body.position.y, 0.0f, 1e-5);
}

// One sample of a motion curve: the pose expected at a phase, where 0 to 1 is one full run.
struct MotionCase {
    engine::MotionKind kind;
    double phase;
    engine::Pose expected;
};

TEST(MotionTest, EachKindMovesAndReturnsToRest) {
    using K = engine::MotionKind;
    const MotionCase cases[] = {
        {K::Bob, 0.25, {{0, 1}, 0, {1, 1}}},
        {K::Shake, 0.25, {{1, 0}, 0, {1, 1}}},
        {K::Hop, 0.5, {{0, 1}, 0, {1, 1}}},
        {K::Idle, 0.25, {{0, 0}, 0, {1, 2}}},
        {K::Pulse, 0.5, {{0, 0}, 0, {2, 2}}},
        {K::Spin, 0.5, {{0, 0}, -180, {1, 1}}},
        {K::Walk, 0.25, {{0, 0.04f}, 1, {1, 1}}},
    };
    for (const MotionCase& c : cases) {
        engine::Motion m{c.kind, 1, 1, {}};
        engine::Pose p = engine::EvaluateMotion(m, c.phase);
        // All cases share the same checks, so a failure needs the kind's number to tell which one
        // it was.
        SCOPED_TRACE(static_cast<int>(c.kind));
        EXPECT_NEAR(p.offset.x, c.expected.offset.x, 1e-5);
        EXPECT_NEAR(p.offset.y, c.expected.offset.y, 1e-5);
        EXPECT_NEAR(p.rotation, c.expected.rotation, 1e-3);
        EXPECT_NEAR(p.scale.x, c.expected.scale.x, 1e-5);
        EXPECT_NEAR(p.scale.y, c.expected.scale.y, 1e-5);
        // Ending at rest lets a loop restart without a jump. A spin ends a whole turn away, which
        // fmod(-360, 360) reduces to 0.
        engine::Pose end = engine::EvaluateMotion(m, 1.0);
        EXPECT_NEAR(end.offset.x, 0, 1e-5);
        EXPECT_NEAR(end.offset.y, 0, 1e-5);
        EXPECT_NEAR(std::fmod(end.rotation, 360.0f), 0, 1e-3);
        EXPECT_NEAR(end.scale.y, 1, 1e-5);
    }
}

}  // namespace
