/*
 * Follows events from LogEvent to the collector's file. They wait in memory as pending, move to
 * the queue on disk at the frame's end, and leave it when a batch has been delivered. Tests
 * therefore wait for the stored count to fall and then check that each event arrived once and in
 * order. Outages, restarts and a damaged queue file are put in the way of that path.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "FirebaseFixture.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/AnalyticsService.h"
#include "tests/support/LogCapture.h"

namespace {

namespace analytics = sdk::firebase::analytics;
using analytics::Parameter;

class AnalyticsUploadTest : public vorn::testing::FirebaseTest {
  protected:
    void SetUp() override {
        FirebaseTest::SetUp();
        // Written before Start creates the app. The tests' event counts and waits are chosen
        // around these values: ten events fill a batch, and a smaller one waits 5 s.
        Profile(R"({"analytics": {"batchSize": 10, "uploadInterval": 5, "requestTimeout": 2}})");
        Start();
    }
    void Start() {
        ASSERT_EQ(analytics::Initialize(MakeApp()), sdk::firebase::InitResult::Success);
    }
    sdk::firebase::EventQueue& queue() {
        return app_->Find<analytics::AnalyticsService>()->queue();
    }
    // Logs n over [from, to). The quote, backslash and newline in the text must survive both the
    // stored queue and the JSON upload.
    void LogNumbered(int from, int to) {
        for (int i = from; i < to; ++i)
            analytics::LogEvent("level_start", {Parameter("n", i), Parameter("text", "a\"b\\c\n")});
    }
    // The collector holds each event of [0, count) exactly once, in order.
    void ExpectEachOnce(int count) {
        auto events = Collected();
        ASSERT_EQ(events.size(), static_cast<std::size_t>(count));
        std::set<std::int64_t> seqs;
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(events[i]["name"], "level_start");
            EXPECT_EQ(events[i]["params"]["n"], i);
            EXPECT_EQ(events[i]["params"]["text"], "a\"b\\c\n");
            seqs.insert(events[i]["seq"].get<std::int64_t>());
        }
        // The set discards repeats, so a full-sized one proves that the sequence numbers are
        // distinct.
        EXPECT_EQ(seqs.size(), static_cast<std::size_t>(count));
    }
};

TEST_F(AnalyticsUploadTest, EventsReachDiskAtTheFrameEnd) {
    LogNumbered(0, 3);
    EXPECT_EQ(queue().pending(), 3u);
    EXPECT_EQ(queue().stored(), 0u);
    Frames(1);
    EXPECT_EQ(queue().pending(), 0u);
    EXPECT_EQ(queue().stored(), 3u);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "data" / analytics::kQueueFileName));
}

TEST_F(AnalyticsUploadTest, PartialBatchWaitsForTheIntervalAFullOneGoesAtOnce) {
    LogNumbered(0, 3);
    // Still inside the 5 s interval, so the partial batch must not have left.
    Seconds(4.5);
    EXPECT_TRUE(Collected().empty());
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0; }));
    ExpectEachOnce(3);
    const double sent = engine::Time::unscaledTime();
    // Numbers 3 to 13 are 11 events: ten leave at once and one stays stored until the interval
    // passes, giving batches of 3, 10 and 1.
    LogNumbered(3, 14);  // a full batch of 10 and one more
    ASSERT_TRUE(Settle([&] { return queue().stored() == 1; }));
    EXPECT_LT(engine::Time::unscaledTime() - sent, 4.5)
        << "the full batch went within the interval";
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0; }));
    ExpectEachOnce(14);
    auto batches = Batches();
    ASSERT_EQ(batches.size(), 3u);
    EXPECT_EQ(batches[1]["events"].size(), 10u);
    EXPECT_EQ(batches[0]["app_instance_id"].get<std::string>().size(), 32u);
}

TEST_F(AnalyticsUploadTest, EventsLoggedWhileABatchIsInFlightStay) {
    LogNumbered(0, 4);
    auto& uploader = app_->Find<analytics::AnalyticsService>()->uploader();
    // Six seconds is enough for the 5 s interval to trigger the upload of the first four.
    ASSERT_TRUE(world().StepUntil([&] { return uploader.uploading(); }, 6));
    // These three reach the queue during the upload. When it completes, only the four that were
    // sent may be removed, so the rest follow in a second batch.
    LogNumbered(4, 7);
    Frames(1);
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0; }, 10));
    ExpectEachOnce(7);
    EXPECT_EQ(Batches().size(), 2u);
}

TEST_F(AnalyticsUploadTest, OfflineEventsAreKeptAndUploadedOnceBackOnline) {
    engine::Network::SetReachable(false);
    LogNumbered(0, 25);
    // Four upload intervals pass, and two full batches are waiting, yet nothing may be sent or
    // lost.
    Seconds(20);
    EXPECT_EQ(queue().stored(), 25u);
    EXPECT_TRUE(Collected().empty());
    engine::Network::SetReachable(true);
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0; }));

    ExpectEachOnce(25);
}

TEST_F(AnalyticsUploadTest, CollectorDownKeepsEverythingUntilItIsBack) {
    vorn::testing::LogCapture log;
    backend_.Stop();
    LogNumbered(0, 12);
    ASSERT_TRUE(Settle([&] { return !log.warnings.empty(); }));
    // The warning counts the whole queue of 12, not just the batch of ten.
    EXPECT_NE(log.warnings[0].find("12 events stay queued"), std::string::npos) << log.warnings[0];
    Seconds(12);  // retries keep failing, nothing is removed
    EXPECT_EQ(queue().stored(), 12u);
    EXPECT_EQ(log.warnings.size(), 1u) << "one warning for the outage";
    StartBackend();
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0; }, 10));
    ExpectEachOnce(12);
}

TEST_F(AnalyticsUploadTest, QueueSurvivesARestartAndUploadsThen) {
    engine::Network::SetReachable(false);
    LogNumbered(0, 4);
    analytics::SetUserProperty("day_count", "day_2");
    Frames(1);
    // Destroying the app stands for quitting the game. The frame before it matters, because it is
    // what puts the events on disk.
    app_.reset();
    engine::Network::SetReachable(true);
    Start();
    // Read before any frame runs, so these four can only have come from the file.
    EXPECT_EQ(queue().stored(), 4u);
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0; }));
    ExpectEachOnce(4);
    EXPECT_EQ(Batches()[0]["user_properties"]["day_count"], "day_2") << "properties persist too";
}

TEST_F(AnalyticsUploadTest, CorruptQueueIsSetAsideAndANewOneStarted) {
    // The app is closed first so that the queue file is not in use while it is overwritten with
    // junk.
    app_.reset();
    const auto file = folder_ / "data" / analytics::kQueueFileName;
    folder_.Write("data/" + std::string(analytics::kQueueFileName), std::string(4096, 'x'));
    vorn::testing::LogCapture log;
    Start();
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find(file.string()), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("set aside"), std::string::npos) << log.errors[0];
    auto aside = file;
    // The damaged file is kept under this suffix instead of being deleted, which frees the
    // original name for the new queue.
    aside += ".corrupt-1";
    EXPECT_TRUE(std::filesystem::exists(aside));
    LogNumbered(0, 2);
    // Stored is 0 before the first frame too, as the events are still pending then, so the wait
    // also asks for something to have been collected.
    ASSERT_TRUE(Settle([&] { return queue().stored() == 0 && !Collected().empty(); }));
    ExpectEachOnce(2);
    // The replacement is again a queue on disk, not one held in memory only.
    EXPECT_TRUE(queue().persistent());
}

}  // namespace
