/*
 * Loads one native advert from a profile, then checks its assets and the callbacks it raises.
 * Assets named in the profile override the built-in ones, and those left out keep their defaults.
 * After the load the test plays the host's part itself, registering a view, recording impressions
 * and clicking.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/admob/NativeAd.h"
#include "AdMobFixture.h"

namespace vorn::testing {
namespace {

using namespace sdk::admob;

struct Heard : AdListener, PaidEventListener {
    std::vector<std::string> events;
    void OnAdClicked() override { events.push_back("clicked"); }
    void OnAdOpened() override { events.push_back("opened"); }
    void OnAdImpression() override { events.push_back("impression"); }
    void OnPaidEvent(const AdValue& v) override { events.push_back("paid " + std::to_string(v.value_micros)); }
};

TEST_F(AdMobTest, NativeAdvertCarriesTheProfilesAssetsAndCountsOneImpression) {
    // Revenue of 0.0009 is reported as 900 millionths, the number expected in "paid 900" below.
    Profile(R"({"native": {"latencyMin": 0.5, "latencyMax": 0.5, "revenue": 0.0009},
                "nativeAssets": {"headline": "Jelly Jam", "callToAction": "", "icon": "sdk/ads/icon", "adChoices": ""}})");
    std::unique_ptr<NativeAd> ad;
    NativeAd::Load("ca-app-pub-3940256099942544/2247696110", {},
                   [&](std::unique_ptr<NativeAd> a, std::optional<LoadAdError>) { ad = std::move(a); });
    Seconds(0.6);
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->headline(), "Jelly Jam");
    EXPECT_EQ(ad->call_to_action(), "");
    // The profile does not name an advertiser or any images, so these values are defaults.
    EXPECT_EQ(ad->advertiser(), "Test Advertiser");
    ASSERT_TRUE(ad->icon());
    EXPECT_EQ(ad->icon()->sprite, "sdk/ads/icon");
    EXPECT_FALSE(ad->adchoices_icon()) << "an empty sprite key is no image";
    EXPECT_EQ(ad->images().size(), 1u);

    Heard heard;
    ad->SetAdListener(&heard);
    ad->SetPaidEventListener(&heard);
    ad->RegisterView(NativeAdAsset::Headline, 42);
    ad->RecordImpression();
    // The repeat is deliberate: neither a second impression nor a second payment may follow.
    ad->RecordImpression();
    ad->PerformClick(NativeAdAsset::CallToAction);
    Frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"impression", "paid 900", "clicked", "opened"}));
    // Ends the callbacks before the recorder, declared after the advert, is destroyed ahead of it.
    // The click that follows leaves the count at 4.
    ad->Destroy();
    ad->PerformClick(NativeAdAsset::Headline);
    Frames(2);
    EXPECT_EQ(heard.events.size(), 4u);
}

}  // namespace
}  // namespace vorn::testing
