#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "sdk/adjust/Adjust.h"
#include "sdk/adjust/Behaviour.h"
#include "sdk/adjust/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace {

using namespace sdk::adjust;
using engine::trace::Value;

// Twelve characters, which the masking test expects back as the first two followed by ten stars.
constexpr const char* kAppToken = "2fm9gkqubvpc";

class AdjustTest : public vorn::testing::HeadlessTest {
  protected:
    void SetUp() override {
        Profile(
            R"({"attributionLatency": 1.5, "attribution": {"trackerName": "Facebook Installs", "network": "Facebook", "campaign": "spring"}})");
    }
    void Profile(const std::string& json, std::uint64_t seed = 3) {
        StandIn::Configure({folder_.Write("adjust.json", json), seed});
    }
    AdjustConfig Config() {
        AdjustConfig config(kAppToken, AdjustEnvironment::Sandbox);
        // The callback writes into the fixture, so `heard_` collects attributions from any start
        // made with this configuration.
        config.attributionCallback = [this](const AdjustAttribution& a) { heard_.push_back(a); };
        return config;
    }

    vorn::testing::TempFolder folder_{"adjust"};
    std::vector<AdjustAttribution> heard_;
};

TEST_F(AdjustTest, AttributionArrivesOnceAfterTheLatency) {
    Adjust::start(Config());
    EXPECT_TRUE(Adjust::isStarted());
    // Just short of the 1.5-second latency; the next step reaches 1.6 seconds. Until then
    // getAttribution is empty as well.
    Seconds(1.4);
    EXPECT_TRUE(heard_.empty());
    EXPECT_FALSE(Adjust::getAttribution());
    Seconds(0.2);
    ASSERT_EQ(heard_.size(), 1u);
    EXPECT_EQ(heard_[0].trackerName, "Facebook Installs");
    EXPECT_EQ(heard_[0].network, "Facebook");
    EXPECT_EQ(heard_[0].campaign, "spring");
    EXPECT_EQ(heard_[0].adid, Adjust::getAdid());
    EXPECT_EQ(heard_[0].adid.size(), 32u);
    ASSERT_TRUE(Adjust::getAttribution());
    // A long wait after delivery shows that the attribution is not sent again.
    Seconds(5);
    EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(AdjustTest, ServerThatSendsNoAttributionNeverCallsBack) {
    Profile(R"({"sendsAttribution": false})");
    Adjust::start(Config());
    Seconds(10);
    EXPECT_TRUE(heard_.empty());
}

TEST_F(AdjustTest, AdidComesFromTheSeed) {
    Adjust::start(Config());
    const std::string first = Adjust::getAdid();
    {
        engine::World again;  // a new run with the same seed
        Adjust::start(Config());
        EXPECT_EQ(Adjust::getAdid(), first);
    }
    Profile("{}", 4);
    // Another new run, now with seed 4 in place of 3, so the adid has to differ.
    engine::World other;
    Adjust::start(Config());
    EXPECT_NE(Adjust::getAdid(), first);
}

TEST_F(AdjustTest, SecondStartIsIgnored) {
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    Adjust::start(Config());
    Adjust::start(Config());
    EXPECT_EQ(trace.Of("adjust").size(), 1u);
    EXPECT_EQ(log.warnings.size(), 1u);
    // The ignored start must not schedule a second attribution either.
    Seconds(2);
    EXPECT_EQ(heard_.size(), 1u);
}

TEST_F(AdjustTest, AppTokenIsMaskedEverywhereAndAMalformedOneRefused) {
    vorn::testing::TraceCapture trace;
    std::vector<std::string> lines;
    // Collects the text of each log line beside the trace, so one search can cover both outputs.
    auto sink = engine::log::AddSink(
        [&](engine::log::Level, std::string_view t) { lines.emplace_back(t); });
    {
        engine::log::Quiet quiet;
        AdjustConfig bad("short-token-x", AdjustEnvironment::Production);
        Adjust::start(bad);
        // The refused start leaves the SDK stopped, which lets the start with a good token go
        // through afterwards.
        EXPECT_FALSE(Adjust::isStarted());
        Adjust::start(Config());
        Seconds(2);
    }
    // The sink refers to the local `lines`, so it is removed before the test ends.
    engine::log::RemoveSink(sink);
    std::string all = trace.AllText();
    for (const auto& l : lines) all += l + "\n";
    EXPECT_EQ(all.find(kAppToken), std::string::npos) << all;
    EXPECT_EQ(all.find("short-token-x"), std::string::npos) << all;
    // The refused start leaves no record, so the two belong to the good start and its attribution.
    ASSERT_EQ(trace.Of("adjust").size(), 2u) << "start and attribution";
    EXPECT_EQ(*trace.Of("adjust")[0].Find("app_token"), Value(std::string("2f**********")));
    EXPECT_EQ(*trace.Of("adjust")[0].Find("environment"), Value(std::string("sandbox")));
}

TEST_F(AdjustTest, EventsCarryRevenueAndParameters) {
    Adjust::start(Config());
    vorn::testing::TraceCapture trace;
    AdjustEvent event("abc123");
    event.setRevenue(0.002, "USD");
    event.addPartnerParameter("level_name", "level_3");
    event.addCallbackParameter("user", "u1");
    Adjust::trackEvent(event);
    auto tracked = trace.Of("adjust_event");
    ASSERT_EQ(tracked.size(), 1u);
    const auto& r = tracked[0];
    EXPECT_EQ(*r.Find("event_token"), Value(std::string("abc123")));
    EXPECT_EQ(*r.Find("revenue"), Value(0.002));
    EXPECT_EQ(*r.Find("currency"), Value(std::string("USD")));
    // The prefixes keep partner and callback parameters apart, so the same key could appear in
    // both.
    EXPECT_EQ(*r.Find("partner.level_name"), Value(std::string("level_3")));
    EXPECT_EQ(*r.Find("callback.user"), Value(std::string("u1")));
    EXPECT_EQ(*r.Find("sent"), Value(true));
}

// A dropped event is still traced, with `sent` false, and logs one error. The four calls are a
// good token before start, one with seven characters, an empty one and a good one after start, so
// just the last is sent.
TEST_F(AdjustTest, EventsBeforeStartOrWithABadTokenAreDropped) {
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    Adjust::trackEvent(AdjustEvent("abc123"));
    Adjust::start(Config());
    Adjust::trackEvent(AdjustEvent("abc1234"));
    Adjust::trackEvent(AdjustEvent(""));
    Adjust::trackEvent(AdjustEvent("abc123"));
    auto tracked = trace.Of("adjust_event");
    ASSERT_EQ(tracked.size(), 4u);
    std::vector<bool> sent;
    for (const auto& r : tracked) sent.push_back(std::get<bool>(*r.Find("sent")));
    EXPECT_EQ(sent, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(log.errors.size(), 3u);
}

TEST_F(AdjustTest, InvalidRevenueAndParametersAreRefusedBySetters) {
    vorn::testing::LogCapture log;
    AdjustEvent event("abc123");
    event.setRevenue(-1, "USD");
    event.setRevenue(1, "");
    event.addPartnerParameter("", "v");
    event.addPartnerParameter("k", "");
    event.addPartnerParameter("k", "1");
    event.addPartnerParameter("k", "2");
    // Both setRevenue calls were refused, so no revenue is set at all, not a zero.
    EXPECT_FALSE(event.revenue());
    ASSERT_EQ(event.partnerParameters().size(), 1u);
    // A repeated key keeps one entry with the later value and logs a warning. The four errors come
    // from the negative amount, the empty currency, the empty key and the empty value.
    EXPECT_EQ(event.partnerParameters()[0].second, "2");
    EXPECT_EQ(log.errors.size(), 4u);
    EXPECT_EQ(log.warnings.size(), 1u);
}

TEST_F(AdjustTest, AdRevenueIsTracedWithEveryField) {
    Adjust::start(Config());
    vorn::testing::TraceCapture trace;
    AdjustAdRevenue revenue("applovin_max_sdk");
    revenue.setRevenue(0.0015, "USD");
    revenue.setAdImpressionsCount(1);
    revenue.setAdRevenueNetwork("AppLovin");
    revenue.setAdRevenueUnit("unit-7");
    revenue.setAdRevenuePlacement("Interstitial");
    Adjust::trackAdRevenue(revenue);
    auto tracked = trace.Of("adjust_ad_revenue");
    ASSERT_EQ(tracked.size(), 1u);
    const auto& r = tracked[0];
    EXPECT_EQ(*r.Find("source"), Value(std::string("applovin_max_sdk")));
    EXPECT_EQ(*r.Find("revenue"), Value(0.0015));
    // The count is compared as a 64-bit integer, the type the trace value holds.
    EXPECT_EQ(*r.Find("ad_impressions"), Value(std::int64_t{1}));
    EXPECT_EQ(*r.Find("network"), Value(std::string("AppLovin")));
    EXPECT_EQ(*r.Find("unit"), Value(std::string("unit-7")));
    EXPECT_EQ(*r.Find("placement"), Value(std::string("Interstitial")));
    EXPECT_EQ(*r.Find("sent"), Value(true));
}

TEST_F(AdjustTest, DeepLinksAreTracedWithoutTheirQuery) {
    Adjust::start(Config());
    // Opened after start, because start writes to the same "adjust" channel and would make the
    // count 2.
    vorn::testing::TraceCapture trace;
    Adjust::processDeeplink("vorn://level/3?adj_t=abc&click_id=secret");
    auto links = trace.Of("adjust");
    ASSERT_EQ(links.size(), 1u);
    // Everything from the question mark on is cut, so click identifiers never reach the trace.
    EXPECT_EQ(*links[0].Find("url"), Value(std::string("vorn://level/3")));
}

TEST_F(AdjustTest, LogLevelSilencesTheSdksOwnLines) {
    AdjustConfig quiet = Config();
    quiet.logLevel = AdjustLogLevel::Suppress;
    // Set together with the Suppress level. The short token below would otherwise log an error, as
    // the dropped events above do.
    quiet.allowSuppressLogLevel = true;
    Adjust::start(quiet);
    vorn::testing::LogCapture log;
    Adjust::trackEvent(AdjustEvent("bad"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(AdjustTest, ShippedProfileLoadsCleanly) {
    vorn::testing::LogCapture log;
    // The macro is a string literal that the compiler joins with the path, so the test does not
    // depend on the working directory.
    Behaviour b = LoadBehaviour(VORN_SOURCE_DIR "/assets/sdk/adjust.json");
    EXPECT_TRUE(log.errors.empty()) << log.OnlyError();
    EXPECT_TRUE(b.sendsAttribution);
}

}  // namespace
