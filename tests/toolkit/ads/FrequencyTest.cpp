/*
 * Checks the rules that decide whether an advert may be shown now: time since the start, time
 * since the last adverts, the remove-ads switch and whether one is loaded. AdConditionShowReult
 * gives the reason, and CanShowInterstitial a plain yes or no. The tests set the last request
 * times directly and step the clock with At.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "engine/kv/PlayerPrefs.h"

namespace vorn::testing {
namespace {

using VornToolKit::ADConditionShowReult;
using VornToolKit::SupportedAdTypes;
using R = ADConditionShowReult;

class FrequencyTest : public CoreTest {};

TEST_F(FrequencyTest, BeforeAnyRequestOnlyTheFromStartIntervalCountsAndTheVerdictIsEligible) {
    auto& ads = Start();
    At(3);
    EXPECT_FALSE(ads.CanShowInterstitial());
    // The verdict ignores the from-start interval, so it is already eligible while
    // CanShowInterstitial still says no.
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Interstitial, true), R::Co_Eligible);
    EXPECT_FALSE(ads.CanShowOpenAd());
    At(5.2);
    EXPECT_TRUE(ads.CanShowInterstitial());
}

TEST_F(FrequencyTest, EachIntervalGivesItsOwnVerdict) {
    auto& ads = Start();
    ads.intervalBetweenInterstitial = 30;
    ads.intervalBetweenInterstitialRewarded = 20;
    ads.intervalBetweenInterstitialAppOpen = 10;
    ads.intervalInterstitialFromStart = 5;
    struct Case {
        float appOpen, inter, reward;  // last request times; 0: never
        double now;
        R verdict;
    } cases[] = {
        {0, 100, 0, 125, R::Not_Enough_Interval_Time_With_Inter},
        {0, 100, 0, 130, R::Co_Eligible},
        {0, 0, 120, 130, R::Not_Enough_Interval_Time_With_Reward},
        {125, 0, 0, 130, R::Not_Enough_Interval_Time_With_AppOpen},
        {125, 120, 125, 130, R::Not_Enough_Interval_Time_With_AppOpen},
    };
    // With inter at 100, 125 is only 25 s later and fails the 30 s interval, while 130 is exactly
    // 30 s and passes. In the last row all three intervals are too short, and app open is the one
    // reported.
    for (const Case& c : cases) {
        ads.timeShowAppOpen = c.appOpen;
        ads.timeShowInterstitial = c.inter;
        ads.timeShowRewarded = c.reward;
        // At only moves forward, so the rows must keep their times in rising order.
        At(c.now);
        EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Interstitial, true), c.verdict) << c.now;
        EXPECT_EQ(ads.CanShowInterstitial(), c.verdict == R::Co_Eligible) << c.now;
    }
    // The last row's times still break the intervals, so a missing advert is reported ahead of
    // them. Rewarded adverts pass even 5 s after the last one.
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Interstitial, false), R::Ad_Not_Loaded);
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Rewarded, false), R::Ad_Not_Loaded);
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Rewarded, true), R::Co_Eligible);
}

TEST_F(FrequencyTest, TheAdsDisabledSwitchStopsInterstitialsAndAppOpensButNotRewardedAdverts) {
    auto& ads = Start();
    admob().interReady = admob().appOpenReady = admob().rewardReady = true;
    ads.RemoveAds(true);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("RemoveAds"), 1);
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    EXPECT_FALSE(ads.IsAppOpenAvailable());
    EXPECT_TRUE(ads.IsRewardVideoAvailable());
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Interstitial, true), R::Ad_Removed);
    EXPECT_TRUE(admob().Called("DestroyBanner"));

    At(10);
    int closed = 0;
    // The fake's callbacks are not fired here, so the core itself must call closed; otherwise a
    // game waiting for it would be stuck.
    ads.ShowInterstitialWithPlacement("level_failed", [&] { ++closed; }, false);
    EXPECT_EQ(closed, 1);
    ads.ShowAppOpenAdWithNoConditions("aoa", [&] { ++closed; });
    EXPECT_EQ(closed, 2);
    ads.ShowRewardedVideoWithPlacement([](bool) {}, "more_time");
    EXPECT_TRUE(admob().Called("ShowRewardVideo:more_time"));

    ads.RemoveAds(false);
    // The adapter stayed ready all along, so lifting the switch is enough.
    EXPECT_TRUE(ads.IsInterstitialAvailable());
}

TEST_F(FrequencyTest, NativeVerdictHonoursTheRemoveNativeSwitch) {
    auto& ads = Start();
    ads.RemoveAds(true);
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Native, true), R::Co_Eligible);
    // Native adverts survive the remove-ads switch until this second flag is set as well.
    ads.removeNativeAdsWhenRemoveAds = true;
    EXPECT_EQ(ads.AdConditionShowReult(SupportedAdTypes::Native, true), R::Ad_Removed);
}

TEST_F(FrequencyTest, ErrorMessagesAreShortenedTo90Characters) {
    // Longer text is cut to its first 90 characters, empty text is replaced by a fixed message,
    // and short text passes unchanged.
    EXPECT_EQ(VornToolKit::Advertisements::ConvertErrorMessage(std::string(200, 'x')), std::string(90, 'x'));
    EXPECT_EQ(VornToolKit::Advertisements::ConvertErrorMessage(""), "Value of ErrorMessage is null");
    EXPECT_EQ(VornToolKit::Advertisements::ConvertErrorMessage("No fill."), "No fill.");
}

}  // namespace
}  // namespace vorn::testing
