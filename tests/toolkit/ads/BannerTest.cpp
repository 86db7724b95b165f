/*
 * Checks how the mediation core picks, hides and restores banners, using the two fake adapters in
 * place of real networks. ShowBanner on the core reaches an adapter, which keeps the display
 * callback; the test answers it with Display, and that answer decides whether the next network is
 * asked. AdMob ranks first and AppLovin second.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "tests/support/LineCapture.h"
#include "toolkit/ads/MrecAdmobAd.h"

namespace vorn::testing {
namespace {

class BannerTest : public CoreTest {};

TEST_F(BannerTest, AFailedBannerPassesToTheNextNetworkOfThePassThenThePassEnds) {
    auto& ads = Start();
    LineCapture lines;
    ads.ShowBanner();
    ASSERT_TRUE(admob().Called("ShowBanner"));
    EXPECT_FALSE(applovin().Called("ShowBanner"));
    admob().Display(false);
    ASSERT_TRUE(applovin().Called("ShowBanner")) << "the next network, in the same pass";
    applovin().Display(false);
    EXPECT_FALSE(ads.IsBannerOnScreen());
    EXPECT_EQ(lines.Count("No Banners Available"), 1u);

    // A new pass starts over, and a network that answers puts the banner on screen.
    admob().calls.clear();
    // The first pass left both adapters marked as used, yet AdMob has to be asked again. Its call
    // list was cleared so that the earlier ShowBanner can't satisfy the check.
    ads.ShowBanner();
    ASSERT_TRUE(admob().Called("ShowBanner"));
    admob().Display(true);
    EXPECT_TRUE(ads.IsBannerOnScreen());
    EXPECT_EQ(ads.currentBannerAdvertiser.get(), &admob());
}

TEST_F(BannerTest, HidingStopsTheFallback) {
    auto& ads = Start();
    LineCapture lines;
    ads.ShowBanner();
    ads.HideBanner();
    // The fake keeps its callback through HideBanner, so this is a failure that arrives after the
    // hide.
    admob().Display(false);
    EXPECT_EQ(lines.Count("Stop Loading Banners"), 1u);
    EXPECT_FALSE(applovin().Called("ShowBanner"));
}

TEST_F(BannerTest, ACollapsibleBannerWaitsForItsIntervals) {
    Settings(AdSettingsJson(R"("useAdmobCollapsibleBanner": true, "intervalCollapsibleBannerFromStart": 30,
                                "intervalBetweenCollapsibleBanner": 60)"));
    auto& ads = Start();
    At(10);
    ads.ShowBannerCollap();
    EXPECT_FALSE(admob().Called("ForceReloadBanner")) << "too early: only the normal banner comes back";
    EXPECT_TRUE(admob().Called("ShowBanner"));
    At(31);
    EXPECT_TRUE(ads.CanShowCollapsibleBanner());
    At(100);
    ads.SetTimeShowCollapsibleBanner();
    // The last collapsible banner was at 100 s, so 159.9 s is 59.9 s later and too early, while
    // 160.05 s is past the 60 s interval.
    At(159.9);
    EXPECT_FALSE(ads.CanShowCollapsibleBanner());
    At(160.05);
    EXPECT_TRUE(ads.CanShowCollapsibleBanner());
    ads.ShowBannerCollap();
    EXPECT_TRUE(admob().Called("ForceReloadBanner"));
    EXPECT_TRUE(applovin().Called("ForceReloadBanner"));
}

TEST_F(BannerTest, AClosedInterstitialShowsTheGamesMrecThenForcesTheBannerBack) {
    auto& ads = Start();
    ads.ShowBanner();
    admob().Display(true);
    int gameMrec = 0;
    auto& game = VornToolKit::AdGameContext::Get();
    game.wantsMrec = [] { return true; };
    game.showMrecAds = [&] { ++gameMrec; };
    admob().calls.clear();
    ads.HandleInterstitialClosed({});
    EXPECT_EQ(gameMrec, 1);
    EXPECT_FALSE(admob().Called("ShowBanner"));
    // The banner returns after a delay of between 0.4 s and 0.6 s, not in the same step as the
    // MREC.
    Seconds(0.4);
    EXPECT_FALSE(admob().Called("ShowBanner"));
    Seconds(0.2);
    EXPECT_TRUE(admob().Called("ShowBanner"));
}

TEST_F(BannerTest, TheBannerComesBackWhenTheInternetDoes) {
    auto& ads = Start();
    Offline(true);
    Frames(2);
    EXPECT_TRUE(ads.isLockReloadBanner);
    admob().calls.clear();
    Offline(false);
    Frames(2);
    EXPECT_FALSE(ads.isLockReloadBanner);
    EXPECT_TRUE(admob().Called("ShowBanner"));
}

// At 480 dpi there are 3 px per dp, so 1080 x 2400 px becomes 360 x 800 dp, and a 300 dp wide MREC
// is centred at (360 - 300) / 2 = 30. The tablet has 2 px per dp: 768 dp wide, which gives x =
// 234.
TEST(MrecLayoutTest, PositionOnThePhoneAndTheTablet) {
    struct Case {
        int w, h;
        float dpi, safeBottom, safeHeight;
        bool tablet;
        int aspect;
        VornToolKit::MrecLayout expected;
    } cases[] = {
        {1080, 2400, 480, 0, 2400, false, 2, {30, 450, 360, 800}},
        {1080, 2400, 480, 0, 2400, false, 1, {30, 485, 360, 800}},
        {1536, 2048, 320, 0, 2048, true, 1, {234, 634, 768, 1024}},
        // 90 px of insets at 3 px per dp: 30 dp higher.
        {1080, 2400, 480, 60, 2310, false, 2, {30, 420, 360, 800}},
    };
    for (const Case& c : cases) {
        auto l = VornToolKit::ComputeMrecLayout(c.w, c.h, c.dpi, c.safeBottom, c.safeHeight, c.tablet, c.aspect);
        EXPECT_EQ(l.x, c.expected.x) << c.w << "x" << c.h;
        EXPECT_EQ(l.y, c.expected.y) << c.w << "x" << c.h;
        EXPECT_EQ(l.widthDp, c.expected.widthDp);
        EXPECT_EQ(l.heightDp, c.expected.heightDp);
    }
}

}  // namespace
}  // namespace vorn::testing
