#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "sdk/standin/Deliveries.h"
#include "sdk/standin/PerRun.h"
#include "sdk/standin/Secret.h"
#include "tests/support/HeadlessFixture.h"

namespace {

using sdk::standin::Deliveries;

class DeliveriesTest : public vorn::testing::HeadlessTest {};

TEST_F(DeliveriesTest, CallsRunFromTheFrameInDueThenQueuedOrder) {
    Deliveries d;
    std::vector<std::string> ran;
    // Queued first but due last, so running in queue order alone would fail. The two calls with
    // delay 0 tie and must keep the order they were queued in.
    d.After(0.5, [&] { ran.push_back("late"); });
    d.After(0, [&] { ran.push_back("first"); });
    d.After(0, [&] { ran.push_back("second"); });
    d.After(0.1, [&] { ran.push_back("soon"); });
    EXPECT_TRUE(ran.empty()) << "never inside After";
    Frames(1);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
    Seconds(0.5);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second", "soon", "late"}));
    EXPECT_EQ(d.pending(), 0u);
}

TEST_F(DeliveriesTest, UnscaledTimeCountsWhileTheGameIsPaused) {
    Deliveries d;
    bool ran = false;
    engine::Time::SetTimeScale(0);
    d.After(0.2, [&] { ran = true; });
    Seconds(0.25);
    // The scale is set through a static call, so it is put back to 1 before the check.
    engine::Time::SetTimeScale(1);
    EXPECT_TRUE(ran);
}

TEST_F(DeliveriesTest, CallQueuedByACallWaitsForTheNextFrame) {
    Deliveries d;
    int frames = 0;
    d.After(0, [&] { d.After(0, [&] { frames = static_cast<int>(engine::Time::frameCount()); }); });
    Frames(1);
    EXPECT_EQ(frames, 0);
    Frames(1);
    // The outer call runs in frame 1 and queues the inner one, which must wait for frame 2
    // although its delay is 0.
    EXPECT_EQ(frames, 2);
}

TEST_F(DeliveriesTest, OwnerDestroyedByACallDropsTheRest) {
    auto d = std::make_unique<Deliveries>();
    int ran = 0;
    d->After(0, [&] {
        ++ran;
        // Destroys the queue while it is running this very call. The second call is due in the
        // same frame and must be dropped without the queue touching its freed state.
        d.reset();
    });
    d->After(0, [&] { ++ran; });
    Frames(2);
    EXPECT_EQ(ran, 1);
}

TEST_F(DeliveriesTest, DestroyedBeforeItsCallsRunsNone) {
    bool ran = false;
    {
        Deliveries d;
        d.After(0, [&] { ran = true; });
    }
    Frames(2);
    EXPECT_FALSE(ran);
}

// Uses a plain TEST because it creates and ends its own worlds, while d outlives the first.
TEST(DeliveriesWorlds, CallsOfAnEarlierWorldAreDropped) {
    Deliveries d;
    bool ran = false;
    {
        engine::World first;
        d.After(0.5, [&] { ran = true; });
    }
    engine::World second;
    // Queues again in the second world; stepping 2 s passes both delays, so a leftover call from
    // the first world would have run by then.
    d.After(1, [] {});
    second.StepSeconds(2);
    EXPECT_FALSE(ran);
    EXPECT_EQ(d.pending(), 0u);
}

TEST(PerRunState, EachWorldStartsAfresh) {
    sdk::standin::PerRun<int> counter;
    {
        engine::World first;
        // Get returns a reference, so the 5 is kept for as long as this world lasts.
        counter.Get() = 5;
        EXPECT_EQ(counter.Get(), 5);
    }
    engine::World second;
    EXPECT_EQ(counter.Get(), 0);
}

TEST(Masked, ShowsTwoCharactersOfLongSecretsOnly) {
    using sdk::standin::Masked;
    // Twelve characters keep two and gain ten asterisks. The seven below are hidden completely,
    // and in both cases the length stays visible.
    EXPECT_EQ(Masked("2fm9gkqubvpc"), "2f**********");
    EXPECT_EQ(Masked("abcdefg"), "*******");
    EXPECT_EQ(Masked(""), "");
}

}  // namespace
