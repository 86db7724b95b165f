/*
 * Checks how the lists of networks per advert format are built and used. Ranks come from the
 * settings and may be changed by a JSON document passed to SetAdOrder, which the tests call before
 * Initialize because start-up builds the lists. A request then walks its list and goes to the
 * first network that reports ready. Most tests read the lists directly; the first one follows real
 * requests to the fake adapters.
 */
#include <gtest/gtest.h>

#include "CoreFixture.h"
#include "tests/support/LogCapture.h"

namespace vorn::testing {
namespace {

using VornToolKit::SupportedAdvertisers;

class WaterfallTest : public CoreTest {};

TEST_F(WaterfallTest, TheFirstReadyNetworkInRankOrderServesTheRequest) {
    auto& ads = Start();
    At(6);
    // Only the lower-ranked network is ready, so the request has to pass over AdMob.
    applovin().interReady = true;
    ads.ShowInterstitialWithPlacement("level_completed", nullptr, false);
    EXPECT_TRUE(applovin().Called("ShowInterstitial:level_completed"));
    EXPECT_FALSE(admob().Called("ShowInterstitial:level_completed"));

    // AdMob becoming ready puts it back in front of AppLovin, whose ready flag was never cleared
    // by the test. The clock moves to 12 to leave an interval after the show at 6.
    admob().interReady = true;
    At(12);
    ads.ShowInterstitialWithPlacement("popup_win", nullptr, false);
    EXPECT_TRUE(admob().Called("ShowInterstitial:popup_win"));
}

TEST_F(WaterfallTest, DocumentRanksByNetworkNotByPlaceInTheList) {
    auto& ads = *VornToolKit::Advertisements::Instance();
    // AppLovin is written first in the interstitial list, yet the checks below find AdMob at index
    // 0: being listed matters, the position does not.
    ads.SetAdOrder(R"({"OrderInterstitial": ["AppLovin", "Admob"], "OrderReward": ["AppLovin"]})");
    ads.Initialize();
    Frames(2);
    auto inter = ads.GetInterstitialAdvertisers();
    ASSERT_EQ(inter.size(), 2u);
    EXPECT_EQ(inter[0]->advertiser, SupportedAdvertisers::Admob);
    EXPECT_EQ(inter[1]->advertiser, SupportedAdvertisers::AppLovin);
    auto rewarded = ads.GetRewardedAdvertisers();
    ASSERT_EQ(rewarded.size(), 2u) << "a network the document leaves out keeps its rank";
    // Formats the document has no list for are served by no network.
    EXPECT_TRUE(ads.GetBannerAdvertisers().empty());
    admob().appOpenReady = applovin().appOpenReady = true;
    EXPECT_FALSE(ads.IsAppOpenAvailable());
}

TEST_F(WaterfallTest, AnEmptyListTakesTheFormatOffTheWaterfall) {
    auto& ads = *VornToolKit::Advertisements::Instance();
    ads.SetAdOrder(R"({"OrderInterstitial": [], "OrderBanner": ["AppLovin"]})");
    ads.Initialize();
    Frames(2);
    admob().interReady = applovin().interReady = true;
    EXPECT_FALSE(ads.IsInterstitialAvailable());
    // The document names only AppLovin for banners, but AdMob stays because listing one network
    // does not remove another.
    ASSERT_EQ(ads.GetBannerAdvertisers().size(), 2u) << "the settings rank AdMob for banners already";
}

TEST_F(WaterfallTest, RankZeroKeepsAnEnabledNetworkOut) {
    auto& ads = Start();
    // The settings rank AppLovin 0 for natives and AdMob 0 for MRECs.
    EXPECT_EQ(ads.nativeAdvertisers.size(), 1u);
    // The format lists hold indexes into allAdvertisers, not adapters, so they are valid only
    // against that vector.
    EXPECT_EQ(ads.allAdvertisers[ads.nativeAdvertisers[0]].advertiser, SupportedAdvertisers::Admob);
    EXPECT_EQ(ads.mrecAdvertisers.size(), 1u);
    EXPECT_EQ(ads.allAdvertisers[ads.mrecAdvertisers[0]].advertiser, SupportedAdvertisers::AppLovin);
}

TEST_F(WaterfallTest, BadDocumentsAreReportedAndChangeNothingTheyCannotName) {
    // Each case pairs a faulty document with a fragment of the expected error. The interstitial
    // list keeps both networks in all four: in the first, the unknown name is reported and
    // AppLovin is still accepted.
    struct Case {
        const char* document;
        const char* logged;
        std::size_t interstitialNetworks;
    } cases[] = {
        {R"({"OrderInterstitial": ["IronSource", "AppLovin"]})", "\"IronSource\" in the Interstitial list", 2},
        {R"({"OrderInterstitial": "Admob"})", "/OrderInterstitial: expected a list", 2},
        {R"({"OrderInterstitial": [1]})", "/OrderInterstitial/0: expected a network name", 2},
        {"not json", "not valid JSON", 2},
    };
    for (const Case& c : cases) {
        // A fresh world gives each case its own Advertisements instance, so an order set by the
        // previous document cannot carry over. The fakes have to be installed again for it.
        NewWorld();
        UseFakeAdapters(fakes_);
        LogCapture log;
        auto& ads = *VornToolKit::Advertisements::Instance();
        ads.SetAdOrder(c.document);
        ads.Initialize();
        Frames(1);
        ASSERT_FALSE(log.errors.empty()) << c.document;
        EXPECT_NE(log.errors.back().find(c.logged), std::string::npos) << log.errors.back();
        EXPECT_EQ(ads.interstitialAdvertisers.size(), c.interstitialNetworks) << c.document;
    }
}

TEST_F(WaterfallTest, ANetworkWithoutSwitchesGetsNoAdapter) {
    // With the AppLovin switches off, the network is absent from allAdvertisers, and asking for
    // its settings gives null, which callers must check.
    Settings(AdSettingsJson("", true, false));
    auto& ads = Start();
    ASSERT_EQ(ads.allAdvertisers.size(), 1u);
    EXPECT_EQ(ads.allAdvertisers[0].advertiser, SupportedAdvertisers::Admob);
    EXPECT_EQ(ads.GetPlatformSettings(SupportedAdvertisers::AppLovin), nullptr);
    ASSERT_NE(ads.GetPlatformSettings(SupportedAdvertisers::Admob), nullptr);
    EXPECT_EQ(ads.GetPlatformSettings(SupportedAdvertisers::Admob)->idInterstitial.id, "admob-idInterstitial");
}

}  // namespace
}  // namespace vorn::testing
