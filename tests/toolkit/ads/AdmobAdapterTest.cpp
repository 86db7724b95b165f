#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "TraceQuery.h"
#include "engine/kv/PlayerPrefs.h"
#include "sdk/adsim/AdScreen.h"
#include "toolkit/ads/CustomAdmob.h"
#include "toolkit/common/VornCommon.h"

namespace vorn::testing {
namespace {

using VornToolKit::AdEventData;
using VornToolKit::CustomAdmob;

// Starts with consent already answered, and traces from construction, so calls made during
// start-up are in trace_ too.
class AdmobAdapterTest : public AdsTest {
  protected:
    void SetUp() override {
        AdsTest::SetUp();
        // A stored answer: no consent form at start-up.
        engine::PlayerPrefs::SetInt("UserConsent", 1);
        Settings(AdSettingsJson("", true, false));
    }
    // Expects the adapter to sit on the same object as the ads component; the result is
    // dereferenced unchecked.
    CustomAdmob& Admob(VornToolKit::Advertisements& ads) { return *ads.gameObject().GetComponent<CustomAdmob>(); }
    TraceCapture trace_;
};

// Each case runs in a new world. In the table a stored 2 sets the matching extra to "1": gdpr
// drives npa and ccpa drives rdp. A gdpr of 1, or no stored answer, leaves "0".
TEST_F(AdmobAdapterTest, ConsentAnswersAndFamiliesBecomeRequestExtras) {
    struct Case {
        int gdpr, ccpa;  // stored answers; 0: none
        bool children;
        const char *npa, *rdp, *families;
    } cases[] = {
        {2, 0, false, "1", "0", "false"},
        {1, 2, false, "0", "1", "false"},
        {0, 0, true, "0", "0", "true"},
    };
    for (const Case& c : cases) {
        NewWorld();
        // A capture of its own for each case, so loads[0] is this case's first load and not one
        // from the case before.
        TraceCapture trace;
        engine::PlayerPrefs::Use(nullptr);
        // For 0 the key is written and then deleted, which overrides the answer stored by SetUp
        // and leaves none.
        if (c.gdpr) engine::PlayerPrefs::SetInt("UserConsent", c.gdpr);
        else engine::PlayerPrefs::SetInt("UserConsent", 1), engine::PlayerPrefs::DeleteKey("UserConsent");
        if (c.ccpa) engine::PlayerPrefs::SetInt("CcpaConsent", c.ccpa);
        std::string json = AdSettingsJson("", true, false);
        if (c.children) {
            const std::string key = "\"platform\":\"Android\"";
            // Adds the children flag right after the platform entry. The entry must be in the
            // text: with npos as its position, replace throws.
            json.replace(json.find(key), key.size(), key + ",\"directedForChildren\":true");
        }
        Settings(json);
        StartAds(5);
        auto loads = Calls(trace, "admob", "load", "unit", "admob-idInterstitial");
        ASSERT_FALSE(loads.empty()) << c.gdpr << c.ccpa << c.children;
        EXPECT_EQ(FieldText(loads[0], "extra.npa"), c.npa);
        EXPECT_EQ(FieldText(loads[0], "extra.rdp"), c.rdp);
        EXPECT_EQ(FieldText(loads[0], "extra.is_designed_for_families"), c.families);
        auto appOpen = Calls(trace, "admob", "load", "unit", "admob-idAppOpen");
        ASSERT_FALSE(appOpen.empty());
        EXPECT_EQ(FieldText(appOpen[0], "extra.npa"), "<none>") << "app-open requests carry no extras";
    }
}

// Loads 1, 2, 3 and 5 are scripted to fail, so the run covers three growing delays, a success, and
// a failure after that success.
TEST_F(AdmobAdapterTest, FailedLoadsBackOffTwoFourEightAndASuccessResetsTheCounter) {
    AdMobProfile(R"({"script": [
        {"format": "interstitial", "on": "load", "count": 1, "fail": true},
        {"format": "interstitial", "on": "load", "count": 2, "fail": true},
        {"format": "interstitial", "on": "load", "count": 3, "fail": true},
        {"format": "interstitial", "on": "load", "count": 5, "fail": true}]})");
    // No time passes here, so the handler below is attached before the requests it has to time.
    auto& ads = StartAds(0);
    std::vector<double> requests;
    ads.OnInterRequest.Add([&](const AdEventData&) { requests.push_back(engine::Time::time()); });
    // With a one-second load, the requests come 0, 3, 8 and 17 s after the first, and the fourth
    // finishes at 18, inside the 22.
    Seconds(22);
    ASSERT_EQ(requests.size(), 4u);
    // Each gap is the one-second load plus the back-off.
    EXPECT_NEAR(requests[1] - requests[0], 1 + 2, 0.1);
    EXPECT_NEAR(requests[2] - requests[1], 1 + 4, 0.1);
    EXPECT_NEAR(requests[3] - requests[2], 1 + 8, 0.1);
    EXPECT_EQ(Admob(ads).currentRetryInterstitial, 0) << "the fourth load succeeded";
    ASSERT_TRUE(Admob(ads).IsInterstitialAvailable());
    // Shown and closed: the next load (the fifth) fails and is retried after 2 s again.
    int closed = 0;
    Admob(ads).ShowInterstitial([&] { ++closed; });
    // Long enough for the advert to close, the fifth load to fail and its retry to go out:
    // requests[4] and requests[5]. A counter that had not been reset would give a longer gap.
    Seconds(16);
    EXPECT_EQ(closed, 1);
    ASSERT_EQ(requests.size(), 6u);
    EXPECT_NEAR(requests[5] - requests[4], 1 + 2, 0.1);
}

TEST_F(AdmobAdapterTest, AnAppOpenAdvertExpiresAfterFourHours) {
    auto& ads = StartAds(3);
    CustomAdmob& admob = Admob(ads);
    ASSERT_TRUE(admob.IsAppOpenAvailable());
    // Thirty seconds a frame turns four hours into about 480 frames. The advert was loaded during
    // the 3 s start-up, so its age is at most 14283 s at the first check, under the 14400 limit,
    // and at least 14430 s at the second.
    static_cast<engine::VirtualClock&>(world().clock()).SetStep(30);
    Seconds(4 * 3600 - 120);
    EXPECT_TRUE(admob.IsAppOpenAvailable());
    Seconds(150);
    EXPECT_FALSE(admob.IsAppOpenAvailable());
    EXPECT_FALSE(ads.IsAppOpenAvailable());
}

// Two shows: the first is closed early by hand, the second is watched through with its callbacks
// scripted to repeat.
TEST_F(AdmobAdapterTest, ARewardedAdvertGrantsOnlyWhenWatchedAndOnlyOnce) {
    AdMobProfile(R"({"script": [{"format": "rewarded", "on": "show", "count": 2, "repeatCallbacks": true}]})");
    auto& ads = StartAds(3);
    CustomAdmob& admob = Admob(ads);
    std::vector<std::string> actions;
    ads.OnRewardedClosed.Add([&](const AdEventData& d) { actions.push_back(d.AdAction); });
    ads.OnRewardedRecieve.Add([&](const AdEventData& d) { actions.push_back(d.AdAction); });

    // Closed as soon as the close button shows: no reward, and the callback never runs.
    sdk::adsim::AdScreen::SetAutoClose(false);
    std::vector<bool> results;
    admob.ShowRewardVideo([&](bool r) { results.push_back(r); });
    // With automatic closing off, the advert stays up until PressClose; the wait lets the close
    // button appear.
    Seconds(2.5);
    std::string why;
    ASSERT_TRUE(sdk::adsim::AdScreen::PressClose(why)) << why;
    Seconds(1);
    // An early close does not call back with false; it does not call back at all.
    EXPECT_TRUE(results.empty());
    EXPECT_EQ(actions, std::vector<std::string>{"closed"});

    // Watched to the end, with the SDK reporting the reward and the close twice.
    sdk::adsim::AdScreen::SetAutoClose(true);
    // Gives the reload after the first close time to finish.
    Seconds(2);
    ASSERT_TRUE(admob.IsRewardVideoAvailable());
    // The events are cleared but results is not, so the single true checked below stands for both
    // shows together.
    actions.clear();
    admob.ShowRewardVideo([&](bool r) { results.push_back(r); });
    Seconds(25);
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(actions, (std::vector<std::string>{"closed", "receive"})) << "close first, each once";
}

// The close callback must run even though nothing was shown, or the caller would wait for it
// forever.
TEST_F(AdmobAdapterTest, AFailedShowClosesTheRequestAndReloadsSoon) {
    AdMobProfile(R"({"script": [{"format": "interstitial", "on": "show", "count": 1, "fail": true}]})");
    auto& ads = StartAds(3);
    CustomAdmob& admob = Admob(ads);
    ASSERT_TRUE(admob.IsInterstitialAvailable());
    int closed = 0;
    // These handlers are attached after the start-up load, so the "request" they record is the
    // reload.
    std::vector<std::string> actions;
    ads.OnInterShowFailed.Add([&](const AdEventData& d) { actions.push_back(d.AdAction); });
    ads.OnInterRequest.Add([&](const AdEventData& d) { actions.push_back(d.AdAction); });
    admob.ShowInterstitial([&] { ++closed; });
    // Half a second is shorter than the 2 s back-off for failed loads, so a reload seen by now did
    // not go through it.
    Seconds(0.5);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(actions, (std::vector<std::string>{"show_failed", "request"}));
    EXPECT_EQ(admob.currentRetryInterstitial, 0) << "a show failure is not a load failure";
}

// The script fails the first banner load alone, so the second show can succeed.
TEST_F(AdmobAdapterTest, AFailedBannerReportsFalseAndTheNextShowBuildsANewView) {
    AdMobProfile(R"({"script": [{"format": "banner", "on": "load", "count": 1, "fail": true}]})");
    auto& ads = StartAds(1);
    CustomAdmob& admob = Admob(ads);
    std::vector<bool> shown;
    admob.ShowBanner([&](bool s) { shown.push_back(s); });
    Seconds(1);
    EXPECT_EQ(shown, std::vector<bool>{false});
    // The failed view is destroyed at once, before another show asks for a banner.
    EXPECT_EQ(Calls(trace_, "admob", "view_destroy").size(), 1u);
    admob.ShowBanner([&](bool s) { shown.push_back(s); });
    Seconds(1);
    // The list runs over both shows: each callback has answered exactly once.
    EXPECT_EQ(shown, (std::vector<bool>{false, true}));
    EXPECT_EQ(Calls(trace_, "admob", "view_initialize").size(), 2u);
    EXPECT_GT(admob.BannerHeight(), 0);
}

// Three banner requests: one after a forced reload, one whose allowance an interstitial has used,
// and one after another forced reload.
TEST_F(AdmobAdapterTest, ACollapsibleRequestIdLastsUntilTheNextForcedReload) {
    Settings(AdSettingsJson(R"("useAdmobCollapsibleBanner": true)", true, false));
    auto& ads = StartAds(1);
    CustomAdmob& admob = Admob(ads);
    // Returns the latest view_load by value, since the list it comes from is a temporary.
    auto request = [&] {
        admob.ForceReloadBanner();
        admob.ShowBanner(nullptr);
        Seconds(1);
        return Calls(trace_, "admob", "view_load").back();
    };
    auto first = request();
    EXPECT_EQ(FieldText(first, "extra.collapsible"), "bottom");
    const std::string id = FieldText(first, "extra.collapsible_request_id");
    // The text form of a UUID has 36 characters: 32 hex digits and 4 hyphens.
    EXPECT_EQ(id.size(), 36u);
    EXPECT_EQ(admob.UUID, id);
    // An interstitial request between a forced reload and the banner uses up the allowance.
    admob.ForceReloadBanner();
    admob.LoadInterstitial();
    admob.ShowBanner(nullptr);
    Seconds(1);
    EXPECT_EQ(FieldText(Calls(trace_, "admob", "view_load").back(), "extra.collapsible"), "<none>");
    auto third = request();
    EXPECT_NE(FieldText(third, "extra.collapsible_request_id"), id) << "a forced reload renews the id";
}

// The connection is cut before any time passes, so the very first load is the one held back.
TEST_F(AdmobAdapterTest, OfflineLoadsWaitAndRunWhenTheInternetReturns) {
    auto& ads = StartAds(0);
    Offline(true);
    Seconds(3);
    CustomAdmob& admob = Admob(ads);
    // The lock marks a load that is waiting, and the trace shows that no request reached the SDK
    // meanwhile.
    EXPECT_TRUE(admob.isLockReloadInter);
    EXPECT_TRUE(Calls(trace_, "admob", "load", "unit", "admob-idInterstitial").empty());
    Offline(false);
    // The test does not ask for a load itself: the waiting one must start on its own and finish
    // within these 2 s.
    Seconds(2);
    EXPECT_FALSE(admob.isLockReloadInter);
    EXPECT_TRUE(admob.IsInterstitialAvailable());
}

// The callbacks come from another thread here, while the handlers below fill plain, unlocked
// variables, which works because the adapter runs them during the world's frames.
TEST_F(AdmobAdapterTest, CallbacksFromTheSdkThreadAreHandledOnTheMainThread) {
    AdMobProfile(R"({"workerThreadCallbacks": true})");
    auto& ads = StartAds(3);
    CustomAdmob& admob = Admob(ads);
    ASSERT_TRUE(admob.IsInterstitialAvailable());
    int closed = 0;
    std::vector<std::string> actions;
    ads.OnInterOpen.Add([&](const AdEventData& d) { actions.push_back(d.AdAction); });
    ads.OnInterClosed.Add([&](const AdEventData& d) { actions.push_back(d.AdAction); });
    admob.ShowInterstitial([&] { ++closed; });
    // Waits for the worker's callbacks before each frame, so the result does not hang on thread
    // timing. The 900-frame limit turns a lost close into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 900 && closed == 0; ++i) {
        sdk::admob::StandIn::WaitForCallbacks();
        Frames(1);
    }
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(actions, (std::vector<std::string>{"open", "closed"}));
}

// The show fails after the loading popup is already up, so both the caller's callback and the
// popup have to be settled.
TEST_F(AdmobAdapterTest, AShowThatFailsBehindTheLoadingPopupSettlesOnceAndLiftsThePopup) {
    AdMobProfile(R"({"script": [{"format": "interstitial", "on": "show", "count": 1, "fail": true}]})");
    Settings(AdSettingsJson(R"("enableLoadingShow": true, "timeLoadingShow": 1, "IntervalInterstitialFromStart": 1)",
                            true, false));
    auto& ads = StartAds(3);
    int closed = 0;
    ads.ShowInterstitialWithPlacement("level_failed", [&] { ++closed; }, true);
    auto* popup = VornToolKit::VornCommon::UI()->PopupLoading.get();
    // Checked before any stepping: the popup is up as soon as the show is requested.
    EXPECT_TRUE(popup->gameObject().activeSelf());
    Seconds(2);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    // More time after the close, to catch a second callback arriving late.
    Seconds(5);
    EXPECT_EQ(closed, 1);
}

// Removing ads must not drop the callback of an advert already on screen, yet must stop the load
// that would normally follow it.
TEST_F(AdmobAdapterTest, RemovingAdsWhileAnInterstitialShowsStillClosesItOnce) {
    Settings(AdSettingsJson(R"("IntervalInterstitialFromStart": 1)", true, false));
    auto& ads = StartAds(3);
    int closed = 0;
    ads.ShowInterstitialWithPlacement("popup_win", [&] { ++closed; }, false);
    Seconds(1);
    // Makes sure that the removal really happens during the show; otherwise the test would prove
    // nothing about it.
    ASSERT_TRUE(sdk::adsim::AdScreen::fullScreenShowing());
    ads.RemoveAds(true);
    // Lets the advert run out and close by itself, with time left in which a reload would have
    // finished.
    Seconds(12);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Admob(ads).IsInterstitialAvailable()) << "no new interstitial loads with ads removed";
}

}  // namespace
}  // namespace vorn::testing
