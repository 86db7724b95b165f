/*
 * Tests when the rating popup may be shown and what follows when it closes. The manager is created
 * on first use, counts that as a session, and takes its display conditions from the RateGameData
 * record unless the remoteRateOrder hook supplies valid ones. CanShowRate weighs those conditions
 * against saved prefs. Since the manager keeps what it loaded, a test needing other conditions
 * destroys it and steps a frame before using it again.
 */
#include <algorithm>
#include "toolkit/common/RateGameManager.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/kv/PlayerPrefs.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempAssets.h"
#include "toolkit/common/SaveValues.h"

using VornToolKit::APIRateGame;
using VornToolKit::DisplayConditions;
using VornToolKit::RateGameManager;
using VornToolKit::RateOptions;
using VornToolKit::RateType;
using VornToolKit::SaveValues;

namespace {

class RateGameTest : public vorn::testing::HeadlessTest {
protected:
    // Prefs and the static hook outlive a test, so both are reset before the manager can come into
    // being.
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        RateGameManager::remoteRateOrder = nullptr;
    }
    void TearDown() override {
        RateGameManager::remoteRateOrder = nullptr;
        HeadlessTest::TearDown();
    }
    // A record without templates: conditions are what these tests look at.
    void WriteSettings(const std::string& conditions) {
        assets_.Write("RateGameData", R"({"displayConditions": )" + conditions + "}");
    }
    // CanShowRate is not a plain query: a yes also stores the level as the last one asked at, and
    // later gaps count from it. The order and number of calls therefore shape the result.
    std::vector<int> AskingLevels(int upTo) {
        std::vector<int> asked;
        for (int level = 1; level <= upTo; ++level)
            if (APIRateGame::CanShowRate(level)) asked.push_back(level);
        return asked;
    }
    vorn::testing::TempAssets assets_{"rate-game"};
};

TEST_F(RateGameTest, LevelThresholds) {
    struct Case {
        int first, between, upTo;
        std::vector<int> asked;
    };
    // In the first case level 3 passes the threshold, levels 4 to 7 are too close to it, 8 - 3 = 5
    // passes again, and so does 13 - 8. A gap of 0 in the last case asks at each level.
    const Case cases[] = {
        {3, 5, 14, {3, 8, 13}},
        // Nothing shown yet and a short gap: the gap alone already passes at level 2.
        {10, 2, 6, {2, 4, 6}},
        {1, 0, 3, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        // A last asked level kept from the previous case would shift the gaps of this one.
        engine::PlayerPrefs::Use(nullptr);
        WriteSettings(R"({"useLevelCount": true, "firstLevelShowRate": )" + std::to_string(c.first) +
                      R"(, "numberLevelBetweenShowRate": )" + std::to_string(c.between) + "}");
        // Forces the next call to build a new manager that reads the record just written. The
        // frame lets the destruction take effect first.
        if (auto* m = RateGameManager::instance.get()) engine::Destroy(&m->gameObject());
        Frames(1);
        EXPECT_EQ(AskingLevels(c.upTo), c.asked) << "first " << c.first << " between " << c.between;
    }
}

TEST_F(RateGameTest, SessionsRatedFlagAndCreationCountsASession) {
    WriteSettings(R"({"useSessionsCount": true, "minSessiosnCount": 2})");
    // This call creates the manager, which raises the session count to 1, still below the minimum
    // of 2.
    EXPECT_FALSE(APIRateGame::CanShowRate(1));  // the first session: count 1
    EXPECT_EQ(SaveValues::GetNumberOfSessions(), 1);
    SaveValues::IncreaseNumberOfSessions();
    EXPECT_TRUE(APIRateGame::CanShowRate(1));
    // The rated flag overrides the session count, which still meets the minimum.
    SaveValues::NeverShowPopup();
    EXPECT_FALSE(APIRateGame::CanShowRate(1));
}

TEST_F(RateGameTest, RemoteOrderReplacesTheAuthoredConditions) {
    WriteSettings(R"({"useLevelCount": true, "firstLevelShowRate": 3})");
    RateGameManager::remoteRateOrder = [] { return std::string(R"({"rateType": 1, "minStarsToSend": 5})"); };
    RateGameManager& m = RateGameManager::Instance();
    ASSERT_NE(m.Settings(), nullptr);
    EXPECT_EQ(m.displayConditions.rateType, RateType::RateNative);
    EXPECT_EQ(m.displayConditions.minStarsToSend, 5);
    EXPECT_FALSE(m.displayConditions.useLevelCount);  // every field is replaced, not merged

    std::vector<std::string> lines;
    // The sink writes to a local by reference, so it is removed before the test ends.
    auto sink = engine::log::AddSink([&](engine::log::Level, std::string_view t) { lines.emplace_back(t); });
    int closed = 0;
    APIRateGame::ShowRatePopup([&] { ++closed; }, 1);
    engine::log::RemoveSink(sink);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "SHOW NATIVE RATE"), lines.end());
    // The native path does not run the close callback during the call.
    EXPECT_EQ(closed, 0);
}

TEST_F(RateGameTest, DamagedRemoteOrderIsLoggedAndTheAuthoredOneKept) {
    WriteSettings(R"({"useLevelCount": true, "firstLevelShowRate": 3})");
    // Four kinds of damage: text that is not JSON, a rate type out of range, a value of the wrong
    // type, and an array where an object is needed.
    for (const char* bad : {"not json", R"({"rateType": 7})", R"({"useLevelCount": "yes"})", "[1,2]"}) {
        if (auto* m = RateGameManager::instance.get()) engine::Destroy(&m->gameObject());
        Frames(1);
        // The hook is static and outlives this pass of the loop, so the pointer is captured by
        // value.
        RateGameManager::remoteRateOrder = [bad] { return std::string(bad); };
        vorn::testing::LogCapture log;
        RateGameManager& m = RateGameManager::Instance();
        ASSERT_NE(m.Settings(), nullptr);
        EXPECT_EQ(m.displayConditions.firstLevelShowRate, 3) << bad;
        // One error for each damaged order, naming rate_order, while the authored threshold of 3
        // stays in force.
        ASSERT_EQ(log.errors.size(), 1u) << bad;
        EXPECT_NE(log.errors[0].find("rate_order"), std::string::npos) << log.errors[0];
    }
}

TEST_F(RateGameTest, MissingSettingsWarnAndShowNothing) {
    vorn::testing::LogCapture log;
    int closed = 0;
    APIRateGame::ShowRatePopup([&] { ++closed; }, 5);
    EXPECT_FALSE(APIRateGame::CanShowRate(5));
    EXPECT_EQ(closed, 0);
    // One warning from ShowRatePopup and one from CanShowRate. The close callback does not run, so
    // a caller must not wait for it.
    EXPECT_EQ(std::count(log.warnings.begin(), log.warnings.end(), "Rate Popup is not setup"), 2);
}

TEST_F(RateGameTest, ClosingRunsEachCallbackOnceAndMarksARating) {
    // An empty set of conditions still counts as a record, so Settings() is not null.
    WriteSettings("{}");
    RateGameManager& m = RateGameManager::Instance();
    ASSERT_NE(m.Settings(), nullptr);
    int plain = 0;
    std::vector<RateOptions> results;
    m.PopupClosed = [&] { ++plain; };
    m.PopupClosedWithParams = [&](RateOptions r, const std::string&) { results.push_back(r); };
    m.RatePopupWasClosed(RateOptions::NotNow, "");
    // NotNow leaves the rated flag alone, so the player can be asked again.
    EXPECT_FALSE(SaveValues::IsRated());
    m.RatePopupWasClosed(RateOptions::Rated, "");  // both callbacks were cleared
    EXPECT_EQ(plain, 1);
    EXPECT_EQ(results, std::vector<RateOptions>{RateOptions::NotNow});
    // Set again because closing clears the callbacks; without this the next result would reach
    // nobody.
    m.PopupClosedWithParams = [&](RateOptions r, const std::string&) { results.push_back(r); };
    m.RatePopupWasClosed(RateOptions::NativeSuccess, "ok");
    EXPECT_TRUE(SaveValues::IsRated());
}

TEST_F(RateGameTest, ConditionsRoundTripThroughTheirJsonForm) {
    DisplayConditions c;
    c.useLevelCount = true;
    c.firstLevelShowRate = 4;
    c.rateType = RateType::Both;
    // The quotes check that text is escaped when written and restored when read.
    c.mainText = "Rate \"us\"";
    auto back = DisplayConditions::FromJson(c.ToJson(), "test");
    ASSERT_TRUE(back);
    // Comparing the JSON text covers each written field at once, including those left at their
    // defaults.
    EXPECT_EQ(back->ToJson(), c.ToJson());
    EXPECT_EQ(back->rateType, RateType::Both);
}

}  // namespace
