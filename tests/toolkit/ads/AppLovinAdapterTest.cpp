#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "TraceQuery.h"
#include "engine/kv/PlayerPrefs.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/MaxSdk.h"
#include "tests/support/LineCapture.h"
#include "toolkit/ads/CustomAppLovin.h"

namespace vorn::testing {
namespace {

using VornToolKit::AdEventData;
using VornToolKit::CustomAppLovin;

class AppLovinAdapterTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The base set-up has just written settings with both networks on, so this has to come
        // after it.
        Settings(AdSettingsJson("", false, true));
    }
    CustomAppLovin& Max(VornToolKit::Advertisements& ads) { return *ads.gameObject().GetComponent<CustomAppLovin>(); }
    TraceCapture trace_;
};

TEST_F(AppLovinAdapterTest, ARewardedAdvertClosedEarlyAnswersFalseAndALateRewardStillCounts) {
    MaxProfile(R"({"script": [{"format": "rewarded", "on": "show", "count": 2, "rewardAfterClose": 0.5}]})");
    auto& ads = StartAds(3);
    CustomAppLovin& max = Max(ads);
    ASSERT_TRUE(max.IsRewardVideoAvailable());
    std::vector<bool> results;

    sdk::adsim::AdScreen::SetAutoClose(false);
    max.ShowRewardVideo([&](bool r) { results.push_back(r); }, "more_time");
    Seconds(2.5);
    std::string why;
    ASSERT_TRUE(sdk::adsim::AdScreen::PressClose(why)) << why;
    Seconds(2);
    EXPECT_EQ(results, std::vector<bool>{false});

    sdk::adsim::AdScreen::SetAutoClose(true);
    Seconds(2);
    ASSERT_TRUE(max.IsRewardVideoAvailable());
    max.ShowRewardVideo([&](bool r) { results.push_back(r); }, "more_time");
    Seconds(25);
    EXPECT_EQ(results, (std::vector<bool>{false, true})) << "the reward came 0.5 s after the close";
    auto shows = Calls(trace_, "applovin", "show");
    ASSERT_FALSE(shows.empty());
    EXPECT_EQ(FieldText(shows.back(), "placement"), "more_time");
}

// Each gap is the 1 s the failing load takes plus a back-off that doubles. The fourth request
// comes 41 + 81 + 161 = 283 s after the first and isn't scripted to fail, so the interstitial is
// ready before the 300 s run out.
TEST_F(AppLovinAdapterTest, FailedLoadsBackOffFortyEightyAndOneHundredSixty) {
    MaxProfile(R"({"script": [
        {"format": "interstitial", "on": "load", "count": 1, "fail": true},
        {"format": "interstitial", "on": "load", "count": 2, "fail": true},
        {"format": "interstitial", "on": "load", "count": 3, "fail": true}]})");
    static_cast<engine::VirtualClock&>(world().clock()).SetStep(0.1);
    // No settling time here: the listener below must be in place before the first request goes
    // out.
    auto& ads = StartAds(0);
    std::vector<double> requests;
    ads.OnInterRequest.Add([&](const AdEventData&) { requests.push_back(engine::Time::time()); });
    Seconds(300);
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_NEAR(requests[1] - requests[0], 1 + 40, 0.15);
    EXPECT_NEAR(requests[2] - requests[1], 1 + 80, 0.15);
    EXPECT_NEAR(requests[3] - requests[2], 1 + 160, 0.15);
    EXPECT_TRUE(Max(ads).IsInterstitialAvailable());
}

TEST_F(AppLovinAdapterTest, ConsentAnswersBecomeSdkFlags) {
    struct Case {
        int gdpr, ccpa;
        bool hasConsent, doNotSell;
    } cases[] = {{0, 0, true, false}, {2, 0, false, false}, {1, 2, true, true}};
    // A 0 leaves the key unwritten, as for a player who hasn't answered; that counts as consent
    // given and no opt-out of sale. A stored 2 is a denial, which clears the consent flag for GDPR
    // but sets do-not-sell for CCPA.
    for (const Case& c : cases) {
        NewWorld();
        engine::PlayerPrefs::Use(nullptr);
        if (c.gdpr) engine::PlayerPrefs::SetInt("UserConsent", c.gdpr);
        if (c.ccpa) engine::PlayerPrefs::SetInt("CcpaConsent", c.ccpa);
        StartAds(2);
        EXPECT_EQ(sdk::applovin::MaxSdk::HasUserConsent(), c.hasConsent) << c.gdpr << c.ccpa;
        EXPECT_EQ(sdk::applovin::MaxSdk::IsDoNotSell(), c.doNotSell) << c.gdpr << c.ccpa;
    }
}

TEST_F(AppLovinAdapterTest, ABannerOfTypeBannerIs320WideOnAPhone) {
    Settings(AdSettingsJson(R"("bannerType": "Banner", "bannerPosition": "Top")", false, true));
    auto& ads = StartAds(2);
    std::vector<AdEventData> events;
    ads.OnBannerCallLoad.Add([&](const AdEventData& d) { events.push_back(d); });
    ads.OnBannerLoaded.Add([&](const AdEventData& d) { events.push_back(d); });
    ads.ShowBanner();
    Seconds(1);
    EXPECT_TRUE(ads.IsBannerOnScreen());
    auto width = Calls(trace_, "applovin", "setBannerWidth");
    ASSERT_EQ(width.size(), 1u);
    EXPECT_EQ(FieldText(width[0], "width"), std::to_string(320.0));
    auto create = Calls(trace_, "applovin", "create");
    ASSERT_FALSE(create.empty());
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].AdPlacement, "Top");
    EXPECT_EQ(events[0].AdAction, "load");
    EXPECT_EQ(events[1].AdAction, "loaded");
    // Shown again later: on screen at once, not at the next refresh.
    ads.HideBanner();
    ads.ShowBanner();
    EXPECT_TRUE(ads.IsBannerOnScreen());
}

TEST_F(AppLovinAdapterTest, TheSdkKeyNeverReachesTheLogOrTheTrace) {
    LineCapture lines;
    StartAds(2);
    // The search leaves out the first two characters, so a key whose start was cut or masked is
    // found as well.
    for (const auto& line : lines.lines) EXPECT_EQ(line.text.find(kTestSdkKey.substr(2)), std::string::npos) << line.text;
    EXPECT_EQ(trace_.AllText().find(kTestSdkKey.substr(2)), std::string::npos);
}

TEST_F(AppLovinAdapterTest, RevenueIsReportedOncePerPaidImpression) {
    auto& ads = StartAds(3);
    std::vector<VornToolKit::AdPaidData> paid;
    ads.OnPaid.Add([&](const std::string& network, const std::string& format, const VornToolKit::AdPaidData& p) {
        EXPECT_EQ(network, "AppLovin");
        EXPECT_EQ(format, "Interstitial");
        paid.push_back(p);
    });
    int closed = 0;
    Max(ads).ShowInterstitial([&] { ++closed; }, "level_completed");
    Seconds(12);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(paid.size(), 1u);
    EXPECT_DOUBLE_EQ(paid[0].Value, 0.004);
    // 0.004 USD times 1,000,000 is 4000 micros.
    EXPECT_DOUBLE_EQ(paid[0].MicroValue, 4000);
    EXPECT_EQ(paid[0].CurrencyCode, "USD");
}

TEST_F(AppLovinAdapterTest, RepeatedAndWorkerThreadCallbacksSettleARewardOnce) {
    MaxProfile(R"({"workerThreadCallbacks": true,
                   "script": [{"format": "rewarded", "on": "show", "count": 1, "repeatCallbacks": true}]})");
    auto& ads = StartAds(3);
    // Waiting first lets the worker thread deliver its callbacks before the frame that handles
    // them. The limit of 300 rounds ends the loop if no advert loads.
    for (int i = 0; i < 300 && !Max(ads).IsRewardVideoAvailable(); ++i) {
        sdk::applovin::StandIn::WaitForCallbacks();
        Frames(1);
    }
    ASSERT_TRUE(Max(ads).IsRewardVideoAvailable());
    std::vector<bool> results;
    int closedEvents = 0;
    ads.OnRewardedClosed.Add([&](const AdEventData&) { ++closedEvents; });
    Max(ads).ShowRewardVideo([&](bool r) { results.push_back(r); }, "popup_skip_level");
    for (int i = 0; i < 60 * 30; ++i) {
        sdk::applovin::StandIn::WaitForCallbacks();
        Frames(1);
    }
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(closedEvents, 1);
}

}  // namespace
}  // namespace vorn::testing
