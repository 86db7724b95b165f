/*
 * Drives the game's advert facade with a fake network adapter in place of a real one. SetUp writes
 * the settings, installs the adapter factory and then creates the facade, which starts the advert
 * layer; the order matters because that start uses both. Tests ask the facade for an advert, fire
 * the adapter's callbacks by hand and check what the game sees: rewards, counters, flags and the
 * toast.
 */
#include <gtest/gtest.h>

#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/TeskMobileAdImplement.h"
#include "game/ads/ToastNoVideo.h"
#include "game/shell/GameData.h"
#include "game/shell/MainController.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempAssets.h"
#include "../../toolkit/ads/FakeAdapter.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConfig.h"

namespace vorn::testing {
namespace {

// One advertiser serves all four kinds of advert, so each request ends up at the same fake
// adapter.
constexpr const char* kSettings = R"({
  "mediationSettings": [{"advertiser": "Admob", "interstitialSettings": {"adType": "Interstitial", "order": 1},
                         "rewardedSettings": {"adType": "Rewarded", "order": 1},
                         "appOpenSettings": {"adType": "AppOpen", "order": 1},
                         "bannerSettings": {"adType": "Banner", "order": 1}}],
  "advertiserSettings": [{"advertiser": "Admob", "useSDK": true, "platformSettings": [{"platform": "Android"}]}],
  "enableLoadingShow": false, "IntervalInterstitialFromStart": 1})";

class FacadeTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::PlayerPrefs::SetInt("UserConsent", 1);
        VornToolKit::VornCommonConfig::EnableNetworkReachable = false;
        assets_.Write("CommonSettingsData", "{}");
        assets_.Write("AdSettingsData", kSettings);
        game::GameData::Reset(game::GameData{});
        // Hands out the fake whichever advertiser is asked for. The host object owns the
        // component; fake_ just points to the one made last.
        VornToolKit::CurrentAdapterFactory() = [this](engine::GameObject& host,
                                                      VornToolKit::SupportedAdvertisers) -> VornToolKit::ICustomAds& {
            fake_ = &host.AddComponent<FakeAdapter>();
            return *fake_;
        };
        main_ = &Make("Main").AddComponent<game::MainController>();
        main_->SetEnabled(false);  // no toolkit start-up: the test drives the facade itself
        facade_ = std::make_unique<game::TeskMobileAdImplement>();
        Frames(2);
    }
    void TearDown() override {
        // The facade goes while the main controller still exists.
        facade_.reset();
        // The main controller reaches for the Firebase bootstrap when it goes: let it go in a
        // frame, not in the middle of the world's teardown.
        engine::Destroy(&main_->gameObject());
        Frames(1);
        HeadlessTest::TearDown();
        // The factory captures this fixture, so it must not outlive it.
        VornToolKit::CurrentAdapterFactory() = nullptr;
        VornToolKit::AdGameContext::Get() = {};
        VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
    }
    // Valid once SetUp has created the facade, which brings the instance into being.
    VornToolKit::Advertisements& Ads() { return *VornToolKit::Advertisements::instance; }

    TempAssets assets_{"facade"};
    FakeAdapter* fake_ = nullptr;
    game::MainController* main_ = nullptr;
    std::unique_ptr<game::TeskMobileAdImplement> facade_;
};

TEST_F(FacadeTest, CreationStartsTheLayerWithTheBootPlacements) {
    EXPECT_TRUE(Ads().initialized);
    EXPECT_FALSE(Ads().allowShowAppOpenWhenAppPause);
    // The four placements are compared with the exact text, spelling included, so the string here
    // has to match the one in the game code.
    for (const std::string* p : {&Ads().positionShowAppOpen, &Ads().positionShowInterstitial,
                                 &Ads().positionShowNativeAd, &Ads().positionShowRewarded})
        EXPECT_EQ(*p, "loaing|||start_init_ads");
    ASSERT_NE(fake_, nullptr);
    EXPECT_EQ(fake_->initializeCalls, 1);
}

TEST_F(FacadeTest, DebugModeGrantsEveryRewardAtOnceWithoutCountingAVideo) {
    game::UserData::debug_mode(true);
    // With an advert ready, the missing show call proves that debug mode skipped it, not that
    // there was nothing to show.
    fake_->rewardReady = true;
    int rewarded = 0;
    facade_->ShowRewardedVideo("popup_skip_level", [&] { ++rewarded; });
    EXPECT_EQ(rewarded, 1);
    EXPECT_FALSE(fake_->Called("ShowRewardVideo:popup_skip_level"));
    EXPECT_EQ(game::UserData::AmountRewardVideo(), 0);
}

TEST_F(FacadeTest, ARewardRunsTheCallbackAndCountsTheVideoAnEarlyCloseDoesNeither) {
    fake_->rewardReady = true;
    int rewarded = 0;
    facade_->ShowRewardedVideo("more_time", [&] { ++rewarded; });
    ASSERT_TRUE(fake_->Called("ShowRewardVideo:more_time"));
    // An early close pays nothing and uses up the request, so the reward has to be asked for
    // again.
    fake_->rewarded(false);
    EXPECT_EQ(rewarded, 0);
    facade_->ShowRewardedVideo("more_time", [&] { ++rewarded; });
    fake_->rewarded(true);
    // Follows a reward already reported through the adapter. Together the two signals must run the
    // callback once and count one video.
    Ads().HandleRewardedRecieve({});
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(game::UserData::AmountRewardVideo(), 1);
}

TEST_F(FacadeTest, OnlyTheLatestAppOpenCallbackIsKept) {
    std::vector<int> ran;
    facade_->ShowAppOpen("aoa", [&] { ran.push_back(1); });
    facade_->ShowAppOpen("aoa", [&] { ran.push_back(2); });
    // The second request replaced the callback stored by the first, so closing runs 2 and leaves 1
    // out.
    ASSERT_TRUE(main_->onClosedAoa);
    main_->onClosedAoa();
    EXPECT_EQ(ran, std::vector<int>{2});
    Ads().allowShowAds = false;
    facade_->ShowAppOpen("aoa", [&] { ran.push_back(3); });
    EXPECT_EQ(ran, (std::vector<int>{2, 3})) << "adverts not allowed: done at once";
}

TEST_F(FacadeTest, AnInterstitialCallbackRunsOnceEvenWhenTheNetworkClosesTwice) {
    // Waits past the IntervalInterstitialFromStart of 1 in kSettings before asking for an
    // interstitial.
    Seconds(2);
    fake_->interReady = true;
    int closed = 0;
    facade_->ShowInterstitial("level_completed", [&] { ++closed; });
    ASSERT_TRUE(fake_->closed);
    // A copy stays callable even if the first close changes or clears the adapter's own callback.
    auto close = fake_->closed;
    close();
    close();
    EXPECT_EQ(closed, 1);
}

TEST_F(FacadeTest, MrecRequestsKeepTheMainControllersFlag) {
    facade_->ShowMrecAds();
    EXPECT_TRUE(main_->isShowingMrec);
    // Hiding for a fade leaves the flag set, so the request still stands; HideMrecAds is what
    // withdraws it.
    facade_->HideMrecAdsWhenFading();
    EXPECT_TRUE(main_->isShowingMrec);
    facade_->HideMrecAds();
    EXPECT_FALSE(main_->isShowingMrec);
}

TEST_F(FacadeTest, TheToastStartsOverWhenRestartedAndSwitchesItselfOff) {
    auto* toast = VornToolKit::VornCommon::UI()->goToastNoVideo.get();
    ASSERT_NE(toast, nullptr);
    toast->SetActive(true);
    auto* view = toast->GetComponent<game::ToastNoVideo>();
    ASSERT_NE(view, nullptr) << "the facade gives the common canvas a toast";
    view->StartShow("Video is not ready yet");
    EXPECT_EQ(view->text->text, "Video is not ready yet");
    Seconds(1.2);
    EXPECT_NEAR(view->bg->color.a, 0.8f, 0.01f);
    view->StartShow("Video is not ready yet");
    // By now the first show had faded in, so an alpha of 0 shows that the restart put the text
    // back to its first frame.
    EXPECT_FLOAT_EQ(view->text->color.a, 0.f) << "restarted from the beginning";
    Seconds(0.6);
    EXPECT_TRUE(toast->activeSelf());
    // By now 0.6 + 3.2 = 3.8 seconds have passed since the restart, and the toast must have
    // deactivated its own object.
    Seconds(3.2);
    EXPECT_FALSE(toast->activeSelf());
}

}  // namespace
}  // namespace vorn::testing
