/*
 * Checks which analytics reports come out when the ad layer raises its events with the bridge
 * installed. One test runs a real interstitial cycle on the virtual clock; the other calls the
 * handlers directly. Both read the reports back from captured log lines, so the analytics
 * component must be in debug mode.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/kv/PlayerPrefs.h"
#include "tests/support/LineCapture.h"
#include "toolkit/ads/AdEventBridge.h"
#include "toolkit/ads/CustomAdmob.h"
#include "toolkit/analytics/VornAnalytics.h"

namespace vorn::testing {
namespace {

// The analytics reports of the ad layer, in order, as the analytics facade's debug lines name
// them.
std::vector<std::string> Reports(const LineCapture& lines, std::string_view prefix) {
    // Gives one name per matching line, cut at the first delimiter: "ad_inter_open: x" yields
    // "ad_inter_open". With no delimiter, end is npos and the rest of the line is taken.
    std::vector<std::string> names;
    for (const auto& line : lines.lines) {
        const auto at = line.text.find(prefix);
        if (at == std::string::npos) continue;
        auto end = line.text.find_first_of("<:] ", at);
        names.push_back(line.text.substr(at, end - at));
    }
    return names;
}

class AdEventBridgeTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // The stored consent answer and the settings are in place before a test initializes the
        // ads.
        engine::PlayerPrefs::SetInt("UserConsent", 1);
        Settings(AdSettingsJson("", true, false));
        auto& analytics = Make("VornFirebase").AddComponent<VornToolKit::VornAnalytics>();
        analytics.EnableAnalytics = true;
        analytics.EnableDebug = true;
    }
};

TEST_F(AdEventBridgeTest, OneInterstitialReportsItsStepsInOrder) {
    LineCapture lines;
    auto& ads = *VornToolKit::Advertisements::Instance();
    // Installed before Initialize, so the first load's reports are caught as well.
    VornToolKit::InstallAdEventBridge(ads);
    ads.Initialize();
    Seconds(6);
    int closed = 0;
    ads.ShowInterstitialWithPlacement("level_completed", [&] { ++closed; }, false);
    Seconds(12);
    EXPECT_EQ(closed, 1);
    auto names = Reports(lines, "ad_inter_");
    // The interstitial view milestone is a campaign event of its own, not a step.
    std::erase_if(names, [](const std::string& n) { return n.starts_with("ad_inter_view"); });
    // The reload after the close starts the next cycle.
    ASSERT_GE(names.size(), 6u);
    // Compares the first six names and ignores what the following load adds.
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6),
              (std::vector<std::string>{"ad_inter_call_load", "ad_inter_request", "ad_inter_loaded",
                                        "ad_inter_call_show", "ad_inter_open", "ad_inter_closed"}));
}

TEST_F(AdEventBridgeTest, TheMrecRowIsOptionalAndTheRewardHookRunsFirst) {
    LineCapture lines;
    auto& ads = *VornToolKit::Advertisements::Instance();
    std::vector<std::string> order;
    // The false turns the MREC reports off; the lambda is the reward hook.
    VornToolKit::InstallAdEventBridge(ads, {false, [&] { order.push_back("hook"); }});
    ads.OnRewardedRecieve.Add([&](const VornToolKit::AdEventData&) { order.push_back("later handler"); });
    VornToolKit::AdEventData d;
    d.AdAction = "loaded";
    // Called directly, so no advert has to load: this one must leave no report, the rewarded one
    // below exactly one.
    ads.HandleMrecLoaded(d);
    d.AdAction = "receive";
    ads.HandleRewardedRecieve(d);
    EXPECT_TRUE(Reports(lines, "ad_mrec_").empty());
    EXPECT_EQ(Reports(lines, "ad_reward_"), std::vector<std::string>{"ad_reward_receive"});
    // The order holds because the bridge was installed before the later handler was added.
    EXPECT_EQ(order, (std::vector<std::string>{"hook", "later handler"}));
}

}  // namespace
}  // namespace vorn::testing
