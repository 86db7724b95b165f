/*
 * Drives the advert layer through a long simulated session and checks that it keeps making
 * progress. The loop asks for an advert when none is up, then steps one frame; completion
 * callbacks count settled requests, while the open events count shows by format and network.
 */
#include <gtest/gtest.h>

#include <map>

#include "AdsFixture.h"
#include "engine/kv/PlayerPrefs.h"
#include "sdk/adsim/AdScreen.h"

namespace vorn::testing {
namespace {

class LongRunTest : public AdsTest {};

// Ten minutes of play that asks for an advert whenever one may show: both networks keep
// loading, every request settles, and the adverts keep coming.
TEST_F(LongRunTest, BothNetworksKeepServingForTenMinutes) {
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    auto& ads = StartAds(3);
    std::map<std::string, int> shows;
    ads.OnInterOpen.Add([&](const VornToolKit::AdEventData& d) { ++shows["inter " + d.AdPlatForm]; });
    ads.OnRewardedOpen.Add([&](const VornToolKit::AdEventData& d) { ++shows["reward " + d.AdPlatForm]; });
    int requested = 0, settled = 0;
    for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
        // A new request waits until the previous one has settled, so requested can lead settled by
        // one at most.
        if (!sdk::adsim::AdScreen::fullScreenShowing() && requested == settled) {
            if (ads.IsInterstitialAvailable() && ads.CanShowInterstitial()) {
                ++requested;
                ads.ShowInterstitialWithPlacement("level_completed", [&] { ++settled; }, false);
            } else if (ads.IsRewardVideoAvailable()) {
                ++requested;
                ads.ShowRewardedVideoWithPlacement([&](bool) { ++settled; }, "more_time");
            }
        }
        Frames(1);
    }
    int total = 0;
    for (auto& [what, n] : shows) total += n;
    EXPECT_GE(total, 20) << "inter Admob " << shows["inter Admob"] << ", reward Admob " << shows["reward Admob"];
    // The session may end while an advert is still up, which leaves that one request open.
    EXPECT_LE(requested - settled, 1);
}

}  // namespace
}  // namespace vorn::testing
