#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "sdk/facebook/Behaviour.h"
#include "sdk/facebook/FB.h"
#include "sdk/facebook/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace {

using engine::trace::Value;
using sdk::facebook::FB;
using sdk::facebook::StandIn;

class FacebookTest : public vorn::testing::HeadlessTest {
  protected:
    void SetUp() override { Profile(R"({"initSucceeds": true, "initLatency": 0.5})"); }
    // Calling this again within a test replaces the profile from SetUp, provided it happens before
    // Init.
    void Profile(const std::string& json, std::string appId = "1234567890123456") {
        StandIn::Configure(
            {folder_.Write("facebook.json", json), std::move(appId), "client-token-secret"});
    }

    vorn::testing::TempFolder folder_{"facebook"};
};

TEST_F(FacebookTest, InitCompletesAfterTheLatencyThenTheAppActivates) {
    int completed = 0;
    FB::Init([&] {
        ++completed;
        if (FB::IsInitialized()) FB::ActivateApp();
    });
    // Just short of the 0.5 s latency; the further 0.1 s below brings the total to 0.55 and
    // crosses it. The trace starts in between, so it holds only what completion causes.
    Seconds(0.45);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(FB::IsInitialized());
    vorn::testing::TraceCapture trace;
    Seconds(0.1);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(FB::IsInitialized());
    auto calls = trace.Of("facebook");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(*calls[1].Find("call"), Value(std::string("ActivateApp")));
    EXPECT_EQ(*calls[1].Find("sent"), Value(true));
}

TEST_F(FacebookTest, FailedInitStillCallsBack) {
    Profile(R"({"initSucceeds": false, "initLatency": 0})");
    bool completed = false;
    FB::Init([&] { completed = true; });
    Frames(1);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(FB::IsInitialized());
}

TEST_F(FacebookTest, ActivateBeforeInitAndInitTwiceAreRefused) {
    vorn::testing::LogCapture log;
    FB::ActivateApp();
    EXPECT_EQ(log.errors.size(), 1u);
    int completed = 0;
    FB::Init([&] { ++completed; });
    // The second call is refused with a warning and its callback is discarded, so the counter ends
    // at 1 and not 2.
    FB::Init([&] { ++completed; });
    EXPECT_EQ(log.warnings.size(), 1u);
    Seconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(FacebookTest, HideCallbackHearsTheSdkCoverAndUncoverTheGame) {
    std::vector<bool> shown;
    // The init callback is left empty, and no frame runs before HideGame, so covering must work
    // while init is still pending.
    FB::Init({}, [&](bool isGameShown) {
        shown.push_back(isGameShown);
        engine::Time::SetTimeScale(isGameShown ? 1.0f : 0.0f);
    });
    StandIn::HideGame(true);
    EXPECT_TRUE(shown.empty()) << "next frame, not inside the call";
    Frames(1);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    StandIn::HideGame(false);
    // Time scale is 0 by now, so the uncover notice must not depend on scaled time, or the game
    // would stay paused.
    Frames(1);
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(FacebookTest, AppIdIsMaskedAndTheClientTokenNeverShown) {
    vorn::testing::TraceCapture trace;
    FB::Init();
    FB::Mobile::SetAdvertiserTrackingEnabled(true);
    Seconds(1);
    const std::string all = trace.AllText();
    EXPECT_EQ(all.find("1234567890123456"), std::string::npos) << all;
    EXPECT_EQ(all.find("client-token"), std::string::npos) << all;
    // The first two digits stay readable and the rest become stars.
    EXPECT_NE(all.find("12**************"), std::string::npos) << all;
    EXPECT_NE(all.find("SetAdvertiserTrackingEnabled"), std::string::npos);
}

TEST_F(FacebookTest, WithoutAnAppIdInitFails) {
    // Zero latency lets a single frame settle the outcome.
    Profile(R"({"initLatency": 0})", "");
    vorn::testing::LogCapture log;
    FB::Init();
    Frames(1);
    EXPECT_FALSE(FB::IsInitialized());
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(FacebookTest, ShippedProfileLoadsCleanly) {
    vorn::testing::LogCapture log;
    // Built from the source folder macro, so the working directory doesn't matter.
    auto b = sdk::facebook::LoadBehaviour(VORN_SOURCE_DIR "/assets/sdk/facebook.json");
    EXPECT_TRUE(log.errors.empty()) << log.OnlyError();
    EXPECT_TRUE(b.initSucceeds);
}

}  // namespace
