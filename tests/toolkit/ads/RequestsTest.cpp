/*
 * Checks what becomes of a single advert request, from the call through the eligibility test,
 * loading popup and adapter to the callback that settles it, and how start-up deals with consent
 * and missing settings. Fake adapters replace the networks: a test sets their ready flags, moves
 * the clock with At or Seconds, makes the request and looks at which adapter calls were recorded.
 * Tests that need something in place before start-up fetch the Advertisements instance and call
 * Initialize themselves instead of using Start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "CoreFixture.h"
#include "engine/core/World.h"
#include "engine/kv/PlayerPrefs.h"
#include "tests/support/LogCapture.h"
#include "toolkit/analytics/VornLevelTracking.h"
#include "toolkit/common/VornCommon.h"

namespace vorn::testing {
namespace {

using VornToolKit::AdEventData;
using VornToolKit::SupportedAdTypes;

class RequestsTest : public CoreTest {};

TEST_F(RequestsTest, DebugModeGrantsRewardsAndClosesInterstitialsWithoutAnAdvert) {
    Settings(AdSettingsJson("\"debugMode\": true"));
    auto& ads = Start();
    At(10);
    // Both formats are ready, so the missing adapter calls below are due to debug mode and not to
    // a lack of adverts.
    admob().interReady = admob().rewardReady = true;
    int closed = 0, rewarded = 0;
    ads.ShowInterstitialWithPlacement("level_completed", [&] { ++closed; }, false);
    // Adding the bool counts only callbacks that grant the reward; a callback with false would
    // leave the count at 0.
    ads.ShowRewardedVideoWithPlacement([&](bool r) { rewarded += r; }, "more_time");
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(admob().Called("ShowInterstitial:level_completed"));
    EXPECT_FALSE(admob().Called("ShowRewardVideo:more_time"));
}

TEST_F(RequestsTest, NoReadyRewardedAdvertShowsTheToastAndNeverCompletes) {
    auto& ads = Start();
    int completes = 0;
    ads.ShowRewardedVideoWithPlacement([&](bool) { ++completes; }, "button_view_prompts");
    auto* toast = VornToolKit::VornCommon::UI()->goToastNoVideo.get();
    ASSERT_NE(toast, nullptr);
    EXPECT_FALSE(toast->activeSelf()) << "the toast waits 0.02 s";
    Seconds(0.1);
    EXPECT_TRUE(toast->activeSelf());
    // Long after the toast has appeared the callback still has not run, so a caller must not wait
    // for it to learn that no video was available.
    Seconds(5);
    EXPECT_EQ(completes, 0);
}

TEST_F(RequestsTest, TheCallShowRecordCarriesThePlacementOfThePreviousRequest) {
    auto& ads = Start();
    std::vector<AdEventData> shown;
    ads.OnInterCallShow.Add([&](const AdEventData& d) { shown.push_back(d); });
    admob().interReady = true;
    At(6);
    ads.ShowInterstitialWithPlacement("loading_to_level", nullptr, false);
    At(12);
    ads.ShowInterstitialWithPlacement("level_completed", nullptr, false);
    At(13);
    // The shows at 6 and 12 are far enough apart to be accepted. This one still raises the
    // call_show event, with the reason for the refusal in AdShowResult.
    ads.ShowInterstitialWithPlacement("popup_win", nullptr, false);  // 1 s later: refused
    ASSERT_EQ(shown.size(), 3u);
    // The event goes out before positionShowInterstitial takes the new placement, so each record
    // names the request before it: the second, for level_completed, carries loading_to_level.
    EXPECT_EQ(shown[0].AdPlacement, "");
    EXPECT_EQ(shown[1].AdPlacement, "loading_to_level");
    EXPECT_EQ(shown[2].AdPlacement, "level_completed");
    EXPECT_EQ(shown[0].AdShowResult, "Co_Eligible");
    EXPECT_EQ(shown[2].AdShowResult, "Not_Enough_Interval_Time_With_Inter");
    EXPECT_EQ(shown[0].AdAction, "call_show");
    EXPECT_EQ(shown[0].AdPlatForm, "Admob");
    EXPECT_EQ(shown[0].AdUnitName, "inter-0");
    // The refused popup_win request did not replace the stored placement.
    EXPECT_EQ(ads.positionShowInterstitial, "level_completed");
}

TEST_F(RequestsTest, TheLoadingPopupHoldsTheAdvertForItsTimeThenTheBannerAndMrecMakeWay) {
    Settings(AdSettingsJson(
        R"("enableLoadingShow": true, "timeLoadingShow": 1, "hideBannerWhenShowInterstitial": true)"));
    auto& ads = Start();
    admob().interReady = true;
    std::vector<SupportedAdTypes> shows;
    ads.OnAdShow.Add([&](SupportedAdTypes t) { shows.push_back(t); });
    At(6);
    const double asked = engine::Time::realtimeSinceStartup();
    ads.ShowInterstitialWithPlacement("level_failed", nullptr, true);
    auto* popup = VornToolKit::VornCommon::UI()->PopupLoading.get();
    EXPECT_TRUE(popup->gameObject().activeSelf());
    EXPECT_FALSE(admob().Called("ShowInterstitial:level_failed"));
    // The wait is bounded at 3 s so that an advert that is never handed over fails the test
    // instead of hanging it. The tolerance of 0.06 s allows for the popup timer ending on a frame
    // boundary.
    world().StepUntil([&] { return admob().Called("ShowInterstitial:level_failed"); }, 3);
    EXPECT_NEAR(engine::Time::realtimeSinceStartup() - asked, 1.0, 0.06);
    ASSERT_EQ(shows.size(), 1u) << "OnAdShow right after the hand-over";
    EXPECT_TRUE(admob().Called("HideBanner"));
}

TEST_F(RequestsTest, AnAdvertLostDuringTheLoadingPopupSettlesTheRequest) {
    Settings(AdSettingsJson(R"("enableLoadingShow": true, "timeLoadingShow": 1)"));
    auto& ads = Start();
    admob().interReady = true;
    At(6);
    int closed = 0;
    ads.ShowInterstitialWithPlacement("failed_replay", [&] { ++closed; }, true);
    admob().interReady = false;  // expired while the popup was up
    Seconds(1.5);
    // Readiness is looked at again when the popup time ends. With nothing left to show, the close
    // callback still runs, so the game behind the popup can continue.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(admob().Called("ShowInterstitial:failed_replay"));
    EXPECT_FALSE(VornToolKit::VornCommon::UI()->PopupLoading->gameObject().activeSelf());
}

TEST_F(RequestsTest, ReturningToTheForegroundShowsAnAppOpenOnlyWhenAllowed) {
    auto& ads = Start();
    admob().appOpenReady = true;
    At(10);
    ads.allowShowAppOpenWhenAppPause = false;
    world().SetApplicationPause(true);
    world().SetApplicationPause(false);
    // The frames give a deferred show time to reach the adapter; checking straight after the
    // resume could pass merely because it was too early.
    Frames(2);
    EXPECT_FALSE(admob().Called("ShowAppOpenAd"));
    ads.allowShowAppOpenWhenAppPause = true;
    world().SetApplicationPause(true);
    world().SetApplicationPause(false);
    Frames(2);
    EXPECT_TRUE(admob().Called("ShowAppOpenAd"));
    EXPECT_EQ(ads.positionShowAppOpen, "resume|||");
}

TEST_F(RequestsTest, TheBootWaitFailsOnceItsTimeIsUsedUp) {
    auto& ads = Start();
    int completed = 0, failed = 0;
    const double start = engine::Time::time();
    double failedAt = 0;
    ads.ShowAppOpenWhenLoading([&] { ++completed; }, [&] {
        ++failed;
        failedAt = engine::Time::time();
    });
    // Running 3 s past the 5 s limit would expose a second failure callback or a late completion.
    Seconds(8);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_NEAR(failedAt - start, 5.0, 0.25);
}

TEST_F(RequestsTest, TheBootWaitCompletesAsSoonAsAnAppOpenIsReady) {
    auto& ads = Start();
    int completed = 0, failed = 0;
    ads.ShowAppOpenWhenLoading([&] { ++completed; }, [&] { ++failed; });
    Seconds(1);
    admob().appOpenReady = true;
    Seconds(0.2);
    EXPECT_EQ(completed, 1);
    // This carries the clock beyond the 5 s limit, to about 7.2 s after the call, and shows that
    // completing cancels the pending failure.
    Seconds(6);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(ads.IsShowAppOpenWhenLoadingDone());
}

TEST_F(RequestsTest, AConsentAnswerGivenBeforeStartUpReachesTheAdapters) {
    auto& ads = *VornToolKit::Advertisements::Instance();
    // Both answers are given before Initialize, so they have to be kept and handed to the adapters
    // during start-up. A refusal is stored as 2, which keeps it distinct from an accepted 1.
    ads.SetUserConsent(false);
    ads.SetCCPAConsent(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserConsent"), 2);
    ads.Initialize();
    Frames(1);
    EXPECT_EQ(admob().consent, VornToolKit::UserConsent::Deny);
    EXPECT_EQ(applovin().ccpa, VornToolKit::UserConsent::Accept);
    EXPECT_FALSE(admob().Called("ShowBuiltInConsentWindow")) << "an answer is stored: no form";
    // Once start-up is over, a changed answer has to be pushed to the running adapters at once,
    // through UpdateConsent.
    ads.SetUserConsent(true);
    EXPECT_TRUE(applovin().Called("UpdateConsent"));
    EXPECT_EQ(applovin().consent, VornToolKit::UserConsent::Accept);
}

TEST_F(RequestsTest, StartUpWaitsForTheNetworkConsentForm) {
    // The flag is static and is set before the adapters start, so that the consent form stays open
    // until the test finishes it by hand.
    FakeAdapter::holdConsent = true;
    auto& ads = *VornToolKit::Advertisements::Instance();
    ads.Initialize();
    Frames(2);
    EXPECT_TRUE(ads.isGDPRAvailable);
    EXPECT_EQ(admob().initializeCalls, 0);
    admob().consentDone();
    // No frame is stepped after consentDone: the callback itself starts the adapters, and the one
    // form on AdMob releases AppLovin too.
    EXPECT_EQ(admob().initializeCalls, 1);
    EXPECT_EQ(applovin().initializeCalls, 1);
}

TEST_F(RequestsTest, StartUpWithoutSettingsServesNothingAndSettlesEveryRequest) {
    std::filesystem::remove(assets_.folder().path() / "Resources/AdSettingsData.json");
    // Dropping the loaded resources makes start-up look for the deleted file again instead of
    // finding a cached copy.
    engine::Resources::UnloadAll();
    LogCapture log;
    auto& ads = Start();
    EXPECT_TRUE(std::any_of(log.errors.begin(), log.errors.end(), [](const std::string& e) {
        return e.find("===> Vorn Ads Plugin is not properly configured") != std::string::npos;
    }));
    At(10);
    int closed = 0, rewarded = 0;
    ads.ShowInterstitialWithPlacement("level_completed", [&] { ++closed; }, true);
    ads.ShowAppOpenAdWithNoConditions("aoa", [&] { ++closed; });
    ads.ShowRewardedVideoWithPlacement([&](bool r) { rewarded += r; }, "more_time");
    // One count comes from the interstitial and one from the app open request; neither may leave
    // its caller waiting.
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(rewarded, 1) << "no rewarded waterfall: the reward is granted without an advert";
}

TEST_F(RequestsTest, HandlersTagPlacementsCountIntoTheLevelRecordAndReportRevenueOnce) {
    auto& ads = Start();
    auto& tracking = Make("VornFirebase").AddComponent<VornToolKit::VornLevelTracking>();
    // The level record is optional, so it is created here to give the handlers something to count
    // into.
    tracking.eventLevelPlay.emplace();
    ads.positionShowInterstitial = "level_completed";
    ads.positionShowRewarded = "more_time";
    std::vector<std::string> placements;
    ads.OnInterOpen.Add([&](const AdEventData& d) { placements.push_back(d.AdPlacement); });
    ads.OnRewardedClosed.Add([&](const AdEventData& d) { placements.push_back(d.AdPlacement); });
    int paid = 0;
    ads.OnPaid.Add([&](const std::string& network, const std::string& format, const VornToolKit::AdPaidData&) {
        ++paid;
        EXPECT_EQ(network, "AppLovin");
        EXPECT_EQ(format, "Interstitial");
    });
    // The handlers are called directly with empty event data, so the placements seen by the
    // listeners can only come from the positions stored above.
    ads.HandleInterstitialOpen({});
    ads.HandleRewardedClosed({});
    ads.HandleAppOpenClosed({});
    ads.HandleBannerLoaded({});
    VornToolKit::AdPaidData revenue;
    revenue.Value = 0.25;
    ads.HandlePaidEvent(VornToolKit::SupportedAdvertisers::AppLovin, SupportedAdTypes::Interstitial, revenue);
    EXPECT_EQ(placements, (std::vector<std::string>{"level_completed", "more_time"}));
    const auto& record = *tracking.eventLevelPlay;
    // Each format is counted at a different moment: the interstitial on open, the rewarded and app
    // open adverts on close, the banner on load.
    EXPECT_EQ(record.interShow, 1);
    EXPECT_EQ(record.videoReward, 1);
    EXPECT_EQ(record.aoaShow, 1);
    EXPECT_EQ(record.bannerShow, 1);
    EXPECT_DOUBLE_EQ(record.revenueInLevel, 0.25);
    EXPECT_EQ(paid, 1);
}

}  // namespace
}  // namespace vorn::testing
