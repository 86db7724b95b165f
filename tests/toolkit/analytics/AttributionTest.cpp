/*
 * Checks the Adjust and Facebook wrappers by what reaches their simulated SDKs. A test calls
 * Initialize, uses the wrapper's instance, then reads the trace for the calls and events sent and
 * the log for the lines written. Settings and device or SDK profiles have to be in place before
 * Initialize, and time or frames must pass for answers that arrive later, such as the attribution.
 * The base fixture starts a fresh process for each test, and Launch starts another within one.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "sdk/adjust/Adjust.h"
#include "sdk/facebook/FB.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornFacebook.h"

using namespace VornToolKit;
using engine::trace::Value;

namespace {

class VornAdjustTest : public vorn::testing::AnalyticsRun {
  protected:
    // Expects every adjust record to carry a text field named call: a missing field would be a
    // null dereference, and another type would make std::get throw.
    std::vector<engine::trace::Record> Calls(const std::string& call) const {
        std::vector<engine::trace::Record> out;
        for (const auto& r : trace.Of("adjust"))
            if (std::get<std::string>(*r.Find("call")) == call) out.push_back(r);
        return out;
    }
};

TEST_F(VornAdjustTest, InitializeStartsTheSdkOnceWithTheSettings) {
    VornAdjust::Initialize();
    VornAdjust::Initialize();
    Frames(2);
    EXPECT_TRUE(sdk::adjust::Adjust::isStarted());
    // The trace shows one start for two Initialize calls, so repeating the call is harmless.
    ASSERT_EQ(Calls("start").size(), 1u);
    EXPECT_EQ(*Calls("start")[0].Find("environment"), Value(std::string("sandbox")));
    VornAdjust* adjust = VornAdjust::Instance();
    EXPECT_TRUE(adjust->EnableAdjust);
    EXPECT_EQ(adjust->GetToken("home_view"), "hv0001");
    EXPECT_EQ(adjust->GetToken("Home_view"), "") << "names match exactly";
    EXPECT_EQ(adjust->gameObject().name(), "VornAdjust");
}

TEST_F(VornAdjustTest, TheAppTokenNeverReachesTheLogOrTheTrace) {
    // An event, an ad revenue report and the attribution are all produced first, so that the
    // search covers each path that could print the token.
    VornAdjust::Initialize();
    VornAdjust::Instance()->LogEvent("home_view", "", ParamValue{});
    VornAdjust::Instance()->LogRevenue("AppLovin", "applovin", "Banner", 0.01, "USD", "unit");
    Seconds(3);  // the attribution arrives
    // Without this check an empty trace would let the search below pass without proving anything.
    ASSERT_FALSE(trace.records.empty());
    EXPECT_EQ(trace.AllText().find("secretApp123"), std::string::npos);
    for (const auto& line : log.Texts())
        EXPECT_EQ(line.find("secretApp123"), std::string::npos) << line;
}

TEST_F(VornAdjustTest, TheAttributionIsLoggedAttributeByAttribute) {
    VornAdjust::Initialize();
    Seconds(3);
    const int at = log.IndexOf("Attribution changed!");
    ASSERT_GE(at, 0);
    // Comparing positions rather than mere presence shows that the attribute lines follow the
    // heading.
    EXPECT_GT(log.IndexOf("Tracker name: Organic"), at);
    EXPECT_GT(log.IndexOf("Network: Organic"), at);
    EXPECT_FALSE(log.Has("Campaign: ")) << "absent attributes get no line";
}

TEST_F(VornAdjustTest, EventsGoOutOnlyUnderTheirToken) {
    VornAdjust::Initialize();
    // Start-up writes records and log lines of its own; clearing both lets the checks below count
    // only what the four calls produce.
    trace.records.clear();
    log.Clear();
    VornAdjust* adjust = VornAdjust::Instance();
    adjust->LogEvent("home_view", "", ParamValue{});
    adjust->LogEvent("not_configured", "p", std::string_view("v"));
    adjust->LogEvent("setting_language", "value", std::string_view("French"));
    adjust->LogImpressionEvent("ad_paid", 0.5, "EUR");
    auto events = trace.Of("adjust_event");
    // Four calls give three events: not_configured has no entry in the settings, so it is dropped
    // without an event. The remaining ones keep their order, which puts setting_language at index
    // 1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].Find("partner."), nullptr);
    EXPECT_EQ(*events[1].Find("partner.value"), Value(std::string("French")));
    // An impression event carries its amount and currency as they were given, with no conversion
    // from EUR.
    EXPECT_EQ(*events[2].Find("revenue"), Value(0.5));
    EXPECT_EQ(*events[2].Find("currency"), Value(std::string("EUR")));
    EXPECT_FALSE(log.Has("not_configured")) << "no debug line for a name without a token";
    EXPECT_TRUE(log.Has("[<color=yellow>setting_language</color>] <color=white>sl0001</color>"));
}

TEST_F(VornAdjustTest, RevenueIsAttributedToTheNetworksSource) {
    VornAdjust::Initialize();
    // The source is chosen from the first argument, the mediating network, and not from the
    // network that filled the advert, which stays mediated-net throughout. A name with no mapping,
    // such as Unity, falls back to admob_sdk.
    const std::pair<const char*, const char*> cases[] = {{"Admob", "admob_sdk"},
                                                         {"AppLovin", "applovin_max_sdk"},
                                                         {"IronSource", "ironsource_sdk"},
                                                         {"Unity", "admob_sdk"},
                                                         {"", "admob_sdk"}};
    for (const auto& [network, source] : cases) {
        // Cleared for each case so that the count of one refers to this report alone.
        trace.records.clear();
        VornAdjust::Instance()->LogRevenue(network, "mediated-net", "Rewarded", 0.02, "USD",
                                           "unit-7");
        auto revenue = trace.Of("adjust_ad_revenue");
        ASSERT_EQ(revenue.size(), 1u) << network;
        EXPECT_EQ(*revenue[0].Find("source"), Value(std::string(source)));
        EXPECT_EQ(*revenue[0].Find("network"), Value(std::string("mediated-net")));
        EXPECT_EQ(*revenue[0].Find("placement"), Value(std::string("Rewarded")));
        EXPECT_EQ(*revenue[0].Find("unit"), Value(std::string("unit-7")));
        EXPECT_EQ(*revenue[0].Find("revenue"), Value(0.02));
        EXPECT_EQ(*revenue[0].Find("sent"), Value(true));
        EXPECT_TRUE(log.Has(std::string("[<color=yellow>LogRevenue</color>] <color=white>") +
                            source + "</color>"));
    }
}

TEST_F(VornAdjustTest, MissingOrDisabledSettingsMakeEveryOperationSilent) {
    // Null stands for a deleted settings file. The second entry is complete except that it is
    // disabled, so its valid token must not be enough to send home_view.
    const char* settings[] = {
        nullptr, R"({"enableAdjust": false, "startManually": false, "appToken": "secretApp123",
                                        "CustomAdjustEvents": [{"eventName": "home_view", "adjustToken": "hv0001"}]})"};
    for (const char* json : settings) {
        // A new process is needed for each case, since the wrapper set up in the previous round
        // would otherwise still be there and Initialize acts only once.
        Launch();
        if (json)
            assets_.Write("AdjustSettingsData", json);
        else
            std::filesystem::remove(assets_.folder() / "Resources/AdjustSettingsData.json");
        // Makes the next read go to the file just written or removed instead of a copy loaded
        // earlier.
        engine::Resources::UnloadAll();
        trace.records.clear();
        VornAdjust::Initialize();
        // The instance exists even without settings, so callers can log without checking first
        // whether Adjust is enabled.
        VornAdjust::Instance()->LogEvent("home_view", "", ParamValue{});
        VornAdjust::Instance()->LogRevenue("Admob", "admob", "Banner", 0.01, "USD", "unit");
        Frames(2);
        EXPECT_FALSE(sdk::adjust::Adjust::isStarted());
        EXPECT_TRUE(trace.Of("adjust_event").empty());
        EXPECT_TRUE(trace.Of("adjust_ad_revenue").empty());
    }
}

TEST_F(VornAdjustTest, StartingManuallyLeavesTheSdkAlone) {
    assets_.Write("AdjustSettingsData",
                  R"({"enableAdjust": true, "startManually": true, "appToken": "secretApp123"})");
    VornAdjust::Initialize();
    Frames(2);
    // The wrapper counts as enabled although the SDK is not running; EnableAdjust therefore does
    // not tell whether the SDK has started.
    EXPECT_TRUE(VornAdjust::Instance()->EnableAdjust);
    EXPECT_FALSE(sdk::adjust::Adjust::isStarted());
}

TEST_F(VornAdjustTest, DeepLinksReachTheSdkTheLaunchLinkAfterTheStart) {
    engine::DeviceProfile device;
    device.launchUrl = "vorn://open/level?click=1";
    // The launch link belongs to the device profile, so it is applied before Initialize, which
    // picks it up. The second link arrives while the app is running.
    engine::Device::Apply(device);
    VornAdjust::Initialize();
    engine::Device::ActivateDeepLink("vorn://open/home");
    auto links = Calls("processDeeplink");
    ASSERT_EQ(links.size(), 2u);
    // The launch link was given with ?click=1, but the trace holds it without the query, so a
    // comparison with the full link would fail.
    EXPECT_EQ(*links[0].Find("url"), Value(std::string("vorn://open/level")));
    EXPECT_EQ(*links[0].Find("sent"), Value(true));
    EXPECT_EQ(*links[1].Find("url"), Value(std::string("vorn://open/home")));
}

class VornFacebookTest : public vorn::testing::AnalyticsRun {
  protected:
    std::vector<std::string> FacebookCalls() const {
        std::vector<std::string> calls;
        for (const auto& r : trace.Of("facebook"))
            calls.push_back(std::get<std::string>(*r.Find("call")));
        return calls;
    }
};

TEST_F(VornFacebookTest, InitializeStartsTheSdkOnceThenActivatesTheApp) {
    VornFacebook::Initialize();
    VornFacebook::Initialize();
    Seconds(1);
    // Comparing the whole list checks three things together: the second Initialize adds no call,
    // tracking is set before initialization completes, and the app is activated only afterwards.
    EXPECT_EQ(FacebookCalls(), (std::vector<std::string>{"Init", "SetAdvertiserTrackingEnabled",
                                                         "InitComplete", "ActivateApp"}));
    EXPECT_TRUE(sdk::facebook::FB::IsInitialized());
    EXPECT_EQ(log.Count("==> Initialized Facebook"), 1u);
    EXPECT_EQ(VornFacebook::Instance()->gameObject().name(), "VornFacebook");
}

TEST_F(VornFacebookTest, GameTimeStopsWhileTheSdkHidesTheGame) {
    VornFacebook::Initialize();
    Seconds(1);
    sdk::facebook::StandIn::HideGame(true);
    // Frames can still be stepped at time scale 0, which lets the test carry on and bring the game
    // back.
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    sdk::facebook::StandIn::HideGame(false);
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(VornFacebookTest, AFailedInitIsLogged) {
    // Replaces the default profile from SetUp and must come before Initialize, so that the failure
    // is already in force when the SDK starts.
    sdk::facebook::StandIn::Configure(
        {.profile = assets_.folder().Write("facebook.json", R"({"initSucceeds": false})")});
    VornFacebook::Initialize();
    Seconds(1);
    EXPECT_TRUE(log.Has("Failed to Initialize the Facebook SDK"));
    EXPECT_FALSE(sdk::facebook::FB::IsInitialized());
}

}  // namespace
