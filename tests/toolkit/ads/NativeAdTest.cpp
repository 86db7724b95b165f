/*
 * Exercises the two native advert controllers on simulated AdMob: loading, handing out content,
 * registering view slots, the removed-ads switch and the retry. Each test calls Begin, which
 * starts the ads layer and puts both controllers on one object, then asks for a load and lets time
 * pass before checking the result. Consent and the unit ids are set in SetUp, ahead of that start.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "engine/kv/PlayerPrefs.h"
#include "toolkit/ads/NativeAdController.h"

namespace vorn::testing {
namespace {

using VornToolKit::NativeCollapAdController;
using VornToolKit::NativeMenuAdController;

class NativeAdTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        engine::PlayerPrefs::SetInt("UserConsent", 1);
        auto& game = VornToolKit::AdGameContext::Get();
        game.nativeCollapID = [] { return std::string("collap-unit"); };
        game.nativeMenuID = [] { return std::string("menu-unit"); };
    }
    // Kept apart from SetUp because the AdMob profile is applied before StartAds, and a test may
    // need its own, such as a fill rate of 0.
    void Begin(const std::string& profile = "{}") {
        AdMobProfile(profile);
        ads_ = &StartAds(0.2);
        host_ = &Make("Natives");
        collap_ = &host_->AddComponent<NativeCollapAdController>();
        menu_ = &host_->AddComponent<NativeMenuAdController>();
    }
    VornToolKit::Advertisements* ads_ = nullptr;
    engine::GameObject* host_ = nullptr;
    NativeCollapAdController* collap_ = nullptr;
    NativeMenuAdController* menu_ = nullptr;
};

TEST_F(NativeAdTest, ContentHandedOutTwiceIsTheSameAndOnlyTheFirstUsesTheAdvert) {
    Begin();
    collap_->LoadNativeAd();
    Seconds(1);
    ASSERT_TRUE(collap_->IsNativeAdAvailable());
    auto first = collap_->GetNativeAdData();
    ASSERT_TRUE(first.has_value());
    EXPECT_FALSE(first->HeadlineText.empty());
    EXPECT_FALSE(collap_->IsNativeAdAvailable());
    // Availability is already false here, so this answer has to come from the content kept by the
    // first call.
    auto second = collap_->GetNativeAdData();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->HeadlineText, first->HeadlineText);
    EXPECT_EQ(second->ImageTextures, first->ImageTextures);
}

TEST_F(NativeAdTest, AutomaticSlotsStopAtTheLimitAndTooManyHideTheContent) {
    Begin();
    collap_->LoadNativeAd();
    Seconds(1);
    // Eight registrations leave seven slots; the eighth adds nothing.
    for (int i = 0; i < 8; ++i) collap_->NativeAdRegisterViewObject(Make("View"));
    ASSERT_EQ(collap_->ListNativeAdComponentTypes.size(), 7u);
    EXPECT_EQ(collap_->ListNativeAdComponentTypes.back(), VornToolKit::NativeAdComponentType::CTA);
    EXPECT_FALSE(collap_->GetNativeAdData().has_value());

    // The menu controller takes one more slot (0 to 7).
    menu_->LoadNativeAd();
    Seconds(1);
    for (int i = 0; i < 9; ++i) menu_->NativeAdRegisterViewObject(Make("View"));
    EXPECT_EQ(menu_->ListNativeAdComponentTypes.size(), 8u);
    EXPECT_FALSE(menu_->IsNativeAdAvailable()) << "eight slots are more than the menu's seven";
}

TEST_F(NativeAdTest, TheAdsDisabledSwitchStopsNativeLoadsOnlyWhenNativesFollowIt) {
    Begin();
    ads_->RemoveAds(true);
    collap_->LoadNativeAd();
    Seconds(1);
    EXPECT_TRUE(collap_->IsNativeAdAvailable()) << "natives keep loading";
    // The first controller loaded although RemoveAds was on. With this flag set as well, the
    // second controller's request is refused and leaves nothing loading.
    ads_->removeNativeAdsWhenRemoveAds = true;
    menu_->LoadNativeAd();
    Seconds(1);
    EXPECT_FALSE(menu_->isNativeAdLoading);
    EXPECT_FALSE(menu_->IsNativeAdAvailable());
}

TEST_F(NativeAdTest, AFailedLoadIsRetriedOnceAfterTwoSeconds) {
    Begin(R"({"native": {"fillRate": 0}})");
    collap_->LoadNativeAd();
    Seconds(1);
    EXPECT_EQ(collap_->currentRetryNativeAd, 1);
    EXPECT_FLOAT_EQ(collap_->reloadTimeOfNativeAd, 2);
    // The retry falls due 2 s after the failure, inside these 3 s, and fails too. The counter
    // staying at 1 shows that it did not lead to another attempt.
    Seconds(3);
    EXPECT_EQ(collap_->currentRetryNativeAd, 1) << "one retry, then nothing until asked";
    EXPECT_FALSE(collap_->nativeAdFailedToLoad);
}

}  // namespace
}  // namespace vorn::testing
