#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/reflect/Template.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/web/Network.h"
#include "game/ads/CustomNativeInter.h"
#include "game/ads/NativeInterClose.h"
#include "sdk/admob/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/NativePanel.h"
#include "toolkit/common/VornCommonConfig.h"

namespace vorn::testing {
namespace {

// The shipped native interstitial screen over a native advert of the AdMob stand-in.
class NativeInterScreenTest : public HeadlessTest {
  protected:
    // The advert is requested and given two seconds to arrive before the screen is created, so the
    // tests begin with one ready.
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Network::SetReachable(true);
        VornToolKit::VornCommonConfig::EnableNetworkReachable = false;
        sdk::admob::StandIn::Configure({"assets/sdk/admob.json", 3});
        auto& controller = Make("Natives").AddComponent<VornToolKit::NativeInterAdController>();
        controller.nativeId = "ca-app-pub-3940256099942544/2247696110";
        controller.LoadNativeAd();
        Seconds(2);
        auto screen = engine::Resources::Load("Ads/NativeInter");
        ASSERT_TRUE(screen);
        engine::Instantiate(*screen);
    }
    void TearDown() override {
        sdk::admob::StandIn::WaitForCallbacks();
        HeadlessTest::TearDown();
        VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
        engine::Time::SetTimeScale(1);
    }
};

TEST_F(NativeInterScreenTest, TheAdvertPausesTheGameUntilThePlayerClosesItAfterTheCountdown) {
    auto* screen = game::CustomNativeInter::instance.get();
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(VornToolKit::NativeInterAdController::instance->IsNativeAdAvailable());
    int done = 0;
    screen->ShowNativeInter([&] { ++done; }, false);
    Frames(1);
    auto* panel = screen->nativeInterPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ContainerObj->activeSelf()) << "filled from the advert's assets";
    EXPECT_FALSE(panel->HeadLineText->text.empty());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    EXPECT_EQ(done, 0);
    auto* close = panel->GetComponent<game::NativeInterClose>();
    ASSERT_NE(close, nullptr);
    // The time scale is 0 during this wait, so the button can appear only if the countdown does
    // not depend on scaled time.
    Seconds(6);
    auto* button = close->btnClose.get();
    ASSERT_TRUE(button->gameObject().activeInHierarchy()) << "the close button after the countdown";
    button->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(panel->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(NativeInterScreenTest, WithoutAReadyAdvertTheRequestCompletesAtOnce) {
    auto* screen = game::CustomNativeInter::instance.get();
    ASSERT_NE(screen, nullptr);
    VornToolKit::NativeInterAdController::instance->GetNativeAdData();  // handed out elsewhere
    engine::Destroy(&VornToolKit::NativeInterAdController::instance->gameObject());
    Frames(1);
    int done = 0;
    screen->ShowNativeInter([&] { ++done; }, false);
    // No frame runs between the request and this check, so the callback has to come from inside
    // ShowNativeInter.
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace vorn::testing
