/*
 * Exercises the level tracker against a simulated app run and reads the outcome from three places:
 * the tracker's getters, the saved prefs and the traced Firebase events. A start call opens a
 * record, the callback handed to it runs while that record can be read, and an end call reports
 * the record and then replaces it with a blank one. Values belonging to an end therefore have to
 * be read inside its callback. First-time and win flags live in the prefs and outlast a relaunch,
 * while the record does not.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "AnalyticsFixture.h"
#include "engine/core/GameObject.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornLevelTracking.h"

using namespace VornToolKit;
using engine::trace::Value;
using R = VornToolKit::LevelTrackingResult;

namespace {

class VornLevelTrackingTest : public vorn::testing::AnalyticsRun {
  protected:
    void SetUp() override {
        AnalyticsRun::SetUp();
        Open();
    }
    // Shared by SetUp and Relaunch, so that both pointers refer to components of the current run.
    // A test that relaunches must go on through the members and not through a copy taken before.
    void Open() {
        StartFirebaseAnalytics();
        auto& go = engine::GameObject::Create("VornFirebase");
        analytics_ = &go.AddComponent<VornAnalytics>();
        // Both switches are set by hand on the component, after StartFirebaseAnalytics, so the
        // tests do not wait for the component to set them.
        analytics_->EnableAnalytics = true;
        analytics_->IsFirebaseInitialized = true;
        tracking_ = &go.AddComponent<VornLevelTracking>();
    }
    void Relaunch() {
        Launch();
        Open();
    }
    // One play of a level on the game's path, returning the flags the callbacks saw.
    struct Flags {
        bool firstStart, firstEnd;
        int win;
    };
    // The callbacks write to a local by reference, so this works only because the tracker runs
    // them before its log calls return. The resource amounts are fixed at 3 and -1, as no caller
    // looks at them.
    Flags Play(int level, R result) {
        // Zeroed first, so a callback that did not run leaves false, false and 0.
        Flags f{};
        tracking_->LogCustomLevelStart(level, LevelTrackingMode::Normal, 3, -1,
                                       [&] { f.firstStart = tracking_->isFirstTimeStart(); });
        // Read inside the callback because the end call blanks the record before it returns.
        tracking_->LogCustomLevelEnd(result, [&] {
            f.firstEnd = tracking_->isFirstTimeEnd();
            f.win = tracking_->isWin();
        });
        return f;
    }

    VornAnalytics* analytics_ = nullptr;
    VornLevelTracking* tracking_ = nullptr;
};

TEST_F(VornLevelTrackingTest, AStartOpensARecordNamedByLevelAndMode) {
    bool first = false;
    tracking_->LogCustomLevelStart(3, LevelTrackingMode::Normal, 5, -1,
                                   [&] { first = tracking_->isFirstTimeStart(); });
    EXPECT_EQ(tracking_->levelName(), "level_3");
    EXPECT_EQ(tracking_->levelMode(), "Normal");
    EXPECT_EQ(tracking_->resourceAmount(), 5);
    EXPECT_TRUE(first);
    EXPECT_TRUE(tracking_->isFirstTimeStart()) << "cached for every destination of the same event";
    // The key is level name, mode and suffix joined without separators. Changing any part would
    // make players who already started the level count as new.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("level_3NormalFirstTimeStart"), 1);

    Relaunch();
    // An empty callback is accepted. The start flag can still be read afterwards, since a start
    // leaves its record open.
    tracking_->LogCustomLevelStart(3, LevelTrackingMode::Normal, 5, -1, {});
    EXPECT_FALSE(tracking_->isFirstTimeStart());
    tracking_->LogCustomLevelStart(3, LevelTrackingMode::Hard, 5, -1, {});
    EXPECT_TRUE(tracking_->isFirstTimeStart()) << "each mode has flags of its own";
}

TEST_F(VornLevelTrackingTest, PlayTimeIsWholeSecondsOfEngineTime) {
    // Time that passes before the start must not count: the result is 65, not 75.
    Seconds(10.2);
    tracking_->LogCustomLevelStart(1, LevelTrackingMode::Normal, 0, -1, {});
    Seconds(65.7);
    int seen = -1;
    tracking_->LogCustomLevelEnd(R::win_level, [&] { seen = tracking_->playTime(); });
    // The fraction is dropped, not rounded: 65.7 seconds give 65, where rounding would give 66.
    EXPECT_EQ(seen, 65);
    EXPECT_EQ(tracking_->playTime(), 0) << "a fresh record follows the end";
    EXPECT_EQ(tracking_->levelName(), "");
}

// The flag does not follow victory alone: an end by lose_by_logic also reports 1 once the level is
// marked. Traced for level 2: a time-out gives 0 and leaves no mark, the first win gives 0 and
// marks, the second gives 1, and a later time-out gives 0 again. The mark survives the relaunch,
// so lose_by_logic then gives 1.
TEST_F(VornLevelTrackingTest, WinFlagCountsFromTheSecondEndThatWasNotATimeOut) {
    EXPECT_EQ(Play(2, R::lose_by_time).win, 0);
    EXPECT_EQ(Play(2, R::win_level).win, 0) << "the first such end only marks the level";
    EXPECT_EQ(Play(2, R::win_level).win, 1);
    EXPECT_EQ(Play(2, R::lose_by_time).win, 0);
    Relaunch();
    Flags f = Play(2, R::lose_by_logic);
    EXPECT_EQ(f.win, 1);
    EXPECT_FALSE(f.firstStart);
    EXPECT_FALSE(f.firstEnd);
}

TEST_F(VornLevelTrackingTest, FirstEndIsSetOnceAndWithoutAStartNothingIsReported) {
    // With no open record the end call only logs a line: it creates no record and sends no event.
    tracking_->LogLevelEnd(R::win_level);
    EXPECT_FALSE(tracking_->eventLevelPlay);
    EXPECT_TRUE(log.Has("level end without a level start"));
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(Play(5, R::lose_by_logic).firstEnd);
    EXPECT_FALSE(Play(5, R::lose_by_logic).firstEnd);
}

TEST_F(VornLevelTrackingTest, AdvertCountersGoIntoTheOpenRecordAndANewStartDiscardsIt) {
    tracking_->LogCustomLevelStart(4, LevelTrackingMode::Normal, 0, -1, {});
    // The counters are plain fields written through the open record, so a start has to come first.
    tracking_->eventLevelPlay->interShow += 2;
    tracking_->eventLevelPlay->revenueInLevel += 0.5;
    EXPECT_EQ(tracking_->interShow(), 2);
    tracking_->LogCustomLevelStart(5, LevelTrackingMode::Normal, 0, -1, {});
    EXPECT_EQ(tracking_->interShow(), 0);
    EXPECT_EQ(tracking_->revenueInLevel(), 0.0);
    EXPECT_TRUE(FirebaseEvents().empty()) << "the discarded record is not reported";
}

TEST_F(VornLevelTrackingTest, AFailingCallbackIsSwallowedAndTheRecordStillResets) {
    tracking_->LogCustomLevelStart(6, LevelTrackingMode::Normal, 0, -1,
                                   [] { throw std::runtime_error("boom"); });
    // The level name was set although the callback threw, so a failing callback does not undo the
    // start.
    EXPECT_EQ(tracking_->levelName(), "level_6");
    tracking_->LogCustomLevelEnd(R::win_level, [] { throw std::runtime_error("boom"); });
    EXPECT_EQ(tracking_->levelName(), "");
    EXPECT_TRUE(log.Has("boom"));
}

TEST_F(VornLevelTrackingTest, TheToolkitsOwnStartEventLeavesUntrackedResourcesOut) {
    // An amount of -1 means the resource is not tracked, and its parameter is left out instead of
    // being sent as -1.
    tracking_->LogLevelStart(3, LevelTrackingMode::Normal, -1, -1);
    auto start = FirebaseEvent("level_start");
    ASSERT_TRUE(start);
    EXPECT_EQ(ParamNames(*start),
              (std::vector<std::string>{"level_name", "level_mode", "is_first_time"}));
    // Sent as the text "True" or "False", not as a boolean, so a comparison with Value(true) would
    // not match.
    EXPECT_EQ(*start->Find("is_first_time"), Value(std::string("True")));
    EXPECT_EQ(trace.Of("adjust_event").size(), 0u) << "no Adjust wrapper initialised in this run";

    tracking_->LogLevelStart(3, LevelTrackingMode::Normal, 10, 4);
    // The newest record is the second start. Amounts of 10 and 4 bring in both resource
    // parameters, placed before is_first_time, as the order of the names is compared too.
    EXPECT_EQ(ParamNames(trace.Of("analytics").back()),
              (std::vector<std::string>{"level_name", "level_mode", "resource_amount",
                                        "resource_amount_type_2", "is_first_time"}));
    EXPECT_EQ(*trace.Of("analytics").back().Find("is_first_time"), Value(std::string("False")));
}

TEST_F(VornLevelTrackingTest, TheToolkitsOwnEndEventCarriesTheWholeRecord) {
    tracking_->LogLevelStart(8, LevelTrackingMode::Normal, 10, -1);
    LevelEvent& e = *tracking_->eventLevelPlay;
    e.resourceIn = 5;
    e.resourceOut = 2;
    e.interShow = 1;
    e.videoReward = 2;
    e.aoaShow = 1;
    e.revenueInLevel = 0.125;
    Seconds(3.5);
    tracking_->LogLevelEnd(R::win_level);
    auto end = FirebaseEvent("level_end");
    ASSERT_TRUE(end);
    // The full list is expected even for counters this test leaves alone, such as banner_show. The
    // second resource, started at -1, does not appear.
    EXPECT_EQ(ParamNames(*end),
              (std::vector<std::string>{
                  "level_name", "level_mode", "resource_amount", "resource_in", "resource_out",
                  "result", "is_first_time", "is_win", "play_time", "inter_show", "video_reward",
                  "banner_show", "native_show", "mrec_show", "aoa_show", "revenue_in_level"}));
    // The amount at the end is worked out from the start amount and the flows: 10 + 5 - 2 = 13.
    EXPECT_EQ(*end->Find("resource_amount"), Value(std::int64_t{13}));
    EXPECT_EQ(*end->Find("result"), Value(std::int64_t{2}));
    EXPECT_EQ(*end->Find("is_first_time"), Value(std::string("True")));
    // A won level still reports 0 here, because this is its first end and that only marks the
    // level.
    EXPECT_EQ(*end->Find("is_win"), Value(std::int64_t{0}));
    EXPECT_EQ(*end->Find("play_time"), Value(std::int64_t{3}));
    EXPECT_EQ(*end->Find("video_reward"), Value(std::int64_t{2}));
    // 0.125 is exact in binary, so comparing for equality is sound.
    EXPECT_EQ(*end->Find("revenue_in_level"), Value(0.125));
}

}  // namespace
