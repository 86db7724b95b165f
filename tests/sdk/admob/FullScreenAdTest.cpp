/*
 * Runs interstitial, rewarded and app-open adverts through load, show and close against a
 * simulated AdMob, checking callback order, reward timing, scripted faults and refusals. A profile
 * fixes latency, watch time and the close button's delay, so tests can step simulated time to just
 * before or just after an event. LoadNow makes the load, waits it out and attaches the recorder;
 * Show then delivers its callbacks in later frames. The simulated ad screen is shared by all
 * adverts, so one can be showing at a time. Failures leave their code in the fixture for the test
 * to read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/adsim/AdScreen.h"
#include "sdk/admob/AppOpenAd.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/admob/RewardedAd.h"
#include "AdMobFixture.h"
#include "tests/support/LogCapture.h"

namespace vorn::testing {
namespace {

using namespace sdk::admob;

// Records every callback as a word, in order.
struct Heard : FullScreenContentListener, PaidEventListener, UserEarnedRewardListener {
    std::vector<std::string> events;
    std::vector<AdValue> paid;
    void OnAdClicked() override { events.push_back("clicked"); }
    void OnAdDismissedFullScreenContent() override { events.push_back("dismissed"); }
    void OnAdFailedToShowFullScreenContent(const AdError& e) override {
        events.push_back("failed:" + std::to_string(e.code));
    }
    void OnAdImpression() override { events.push_back("impression"); }
    void OnAdShowedFullScreenContent() override { events.push_back("showed"); }
    // Revenue goes into its own list, so it never appears among the words in events and its
    // position relative to them is not checked.
    void OnPaidEvent(const AdValue& v) override { paid.push_back(v); }
    void OnUserEarnedReward(const AdReward&) override { events.push_back("reward"); }
};

// The outer object is deliberately left open so that further members can be appended; whoever uses
// this text must add the closing brace.
constexpr const char* kFixed = R"({
  "interstitial": {"latencyMin": 1, "latencyMax": 1, "watchTime": 10, "closeButtonAfter": 4,
                   "revenue": 0.0045, "precision": "exact", "adSources": ["Meta Audience Network"]},
  "rewarded": {"latencyMin": 1, "latencyMax": 1, "watchTime": 20, "closeButtonAfter": 5}
)";

// Completes kFixed with a "script" member; the argument must be a JSON array.
std::string WithScript(const std::string& script) {
    return std::string(kFixed) + ", \"script\": " + script + "}";
}

class FullScreenAdTest : public AdMobTest {
  protected:
    void SetUp() override {
        AdMobTest::SetUp();
        Profile(std::string(kFixed) + "}");
    }
    // Loads an advert and waits for the answer. Returns null on failure, with the reason in error;
    // the completion overwrites error each time, so read it before the next load.
    template <class Ad>
    std::unique_ptr<Ad> LoadNow(const AdRequest& request = {}) {
        std::unique_ptr<Ad> ad;
        Ad::Load("ca-app-pub-3940256099942544/1033173712", request,
                 [&](std::unique_ptr<Ad> a, std::optional<LoadAdError> e) {
                     ad = std::move(a);
                     error = e;
                 });
        // The profile's fixed latency is 1 s, so 1.1 s covers it. The completion writes to the
        // local ad by reference and relies on having run before this function returns.
        Seconds(1.1);
        if (ad) {
            ad->SetFullScreenContentListener(&heard);
            ad->SetPaidEventListener(&heard);
        }
        return ad;
    }
    Heard heard;
    std::optional<LoadAdError> error;
};

TEST_F(FullScreenAdTest, InitializationReportsTheProfilesAdaptersLater) {
    Profile(R"({"initLatency": 0.5, "adapters": [{"name": "a.Mediation", "ready": false, "description": "Timeout."}]})");
    std::optional<AdapterInitializationStatus> status;
    MobileAds::Initialize([&](const AdapterInitializationStatus& s) { status = s; });
    // The status is empty right after the call, since the answer comes only after the 0.5 s
    // start-up latency.
    EXPECT_FALSE(status);
    Seconds(0.6);
    ASSERT_TRUE(status);
    ASSERT_EQ(status->adapter_status_map.count("a.Mediation"), 1u);
    EXPECT_EQ(status->adapter_status_map.at("a.Mediation").state, AdapterState::NotReady);
    EXPECT_EQ(status->adapter_status_map.at("a.Mediation").description, "Timeout.");
}

TEST_F(FullScreenAdTest, InterstitialRunsShowedImpressionPaidThenDismissedAtTheEnd) {
    auto ad = LoadNow<InterstitialAd>();
    ASSERT_TRUE(ad);
    EXPECT_EQ(ad->GetResponseInfo().loaded_adapter_response_info.ad_source_name, "Meta Audience Network");
    EXPECT_TRUE(ad->CanShowAd());
    ad->Show();
    EXPECT_TRUE(heard.events.empty()) << "never inside the call";
    Frames(2);
    EXPECT_EQ(heard.events, (std::vector<std::string>{"showed", "impression"}));
    ASSERT_EQ(heard.paid.size(), 1u);
    // Revenue is reported in millionths of the currency unit: 0.0045 × 1,000,000 = 4500.
    EXPECT_EQ(heard.paid[0].value_micros, 4500);
    EXPECT_EQ(heard.paid[0].currency_code, "USD");
    // The profile's word "exact" comes through as Precise.
    EXPECT_EQ(heard.paid[0].precision_type, AdValuePrecision::Precise);
    EXPECT_TRUE(sdk::adsim::AdScreen::fullScreenShowing());
    EXPECT_EQ(sdk::adsim::AdScreen::fullScreenLabel(), "AdMob Interstitial");
    // Stops just short of the 10 s watch time, when nothing new may have been heard; the next 0.3
    // s crosses it and brings the dismissal.
    Seconds(9.8);
    EXPECT_EQ(heard.events.size(), 2u);
    Seconds(0.3);
    EXPECT_EQ(heard.events.back(), "dismissed");
    EXPECT_FALSE(sdk::adsim::AdScreen::fullScreenShowing());

    // Single use: a second show fails and shows nothing.
    EXPECT_FALSE(ad->CanShowAd());
    LogCapture quiet;
    ad->Show();
    Frames(2);
    EXPECT_EQ(heard.events.back(), "failed:1");
    EXPECT_FALSE(sdk::adsim::AdScreen::fullScreenShowing());
}

TEST_F(FullScreenAdTest, RewardComesOnlyWhenWatchedToTheEnd) {
    struct Case {
        const char* name;
        double closeAt;  // -1: watched to the end
        std::vector<std::string> expected;
    };
    for (const Case& c : std::vector<Case>{
             {"watched", -1, {"showed", "impression", "reward", "dismissed"}},
             {"closed early", 6, {"showed", "impression", "dismissed"}}}) {
        SCOPED_TRACE(c.name);
        heard.events.clear();
        auto ad = LoadNow<RewardedAd>();
        ASSERT_TRUE(ad);
        ad->Show(&heard);
        if (c.closeAt >= 0) {
            // Six seconds is past the 5 s close-button delay but far short of the 20 s needed for
            // the reward.
            Seconds(c.closeAt);
            std::string why;
            ASSERT_TRUE(sdk::adsim::AdScreen::PressClose(why)) << why;
        }
        // Longer than the whole 20 s watch time, so in the early-close case it also shows that no
        // late reward turns up.
        Seconds(25);
        EXPECT_EQ(heard.events, c.expected);
    }
}

TEST_F(FullScreenAdTest, TheCloseButtonWaitsForTheCountdown) {
    auto ad = LoadNow<InterstitialAd>();
    ad->Show();
    Seconds(2);
    std::string why;
    EXPECT_FALSE(sdk::adsim::AdScreen::PressClose(why));
    EXPECT_EQ(why, "the close button is not there yet");
    // Two of the 4 seconds have passed, leaving 2. The tolerance allows for time advancing in
    // whole frames.
    EXPECT_NEAR(sdk::adsim::AdScreen::countdown(), 2, 0.05);
    Seconds(2.1);
    EXPECT_TRUE(sdk::adsim::AdScreen::PressClose(why));
    Frames(1);
    EXPECT_EQ(heard.events.back(), "dismissed");
}

TEST_F(FullScreenAdTest, ScriptedStepsChangeOnlyTheirOwnLoadOrShow) {
    // The counts are kept per format and per action: the third interstitial load fails, the second
    // rewarded show pays its reward 0.5 s after closing, and the third rewarded show repeats
    // callbacks.
    Profile(WithScript(R"([
        {"format": "interstitial", "on": "load", "count": 3, "fail": true, "error": {"code": 3, "message": "No fill."}},
        {"format": "rewarded", "on": "show", "count": 2, "rewardAfterClose": 0.5},
        {"format": "rewarded", "on": "show", "count": 3, "repeatCallbacks": true}
    ])"));
    std::vector<std::string> loads;
    // The fourth load checks that the scripted failure ends with the third.
    for (int i = 0; i < 4; ++i) {
        auto ad = LoadNow<InterstitialAd>();
        loads.push_back(ad ? "loaded" : "failed:" + std::to_string(error->code) + " " + error->message);
    }
    EXPECT_EQ(loads, (std::vector<std::string>{"loaded", "loaded", "failed:3 No fill.", "loaded"}));

    std::vector<std::vector<std::string>> shows;
    for (int i = 0; i < 3; ++i) {
        heard.events.clear();
        auto ad = LoadNow<RewardedAd>();
        ad->Show(&heard);
        // Just past the 20 s watch time but before the 0.5 s reward delay has run out. Each show
        // gives two snapshots, here and 0.6 s later, so show i (from 0) fills entries 2i and 2i +
        // 1: the delayed reward is missing from entry 2 and present in entry 3.
        Seconds(20.1);
        shows.push_back(heard.events);
        Seconds(0.6);
        shows.push_back(heard.events);
    }
    using V = std::vector<std::string>;
    EXPECT_EQ(shows[1], (V{"showed", "impression", "reward", "dismissed"}));
    EXPECT_EQ(shows[2], (V{"showed", "impression", "dismissed"})) << "the reward arrives after the close";
    EXPECT_EQ(shows[3], (V{"showed", "impression", "dismissed", "reward"}));
    // Only the reward and the dismissal come twice; showed and impression stay single.
    EXPECT_EQ(shows[5], (V{"showed", "impression", "reward", "reward", "dismissed", "dismissed"}));
}

TEST_F(FullScreenAdTest, FillRateAndErrorsFollowTheSeed) {
    const std::string profile =
        R"({"interstitial": {"fillRate": 0.5, "latencyMin": 1, "latencyMax": 1,
            "failures": [{"code": 3, "message": "No fill."}, {"code": 2, "message": "Network error."}]}})";
    // Turns 24 loads into a string with one character per load: "L" for a filled one, otherwise
    // the one-digit error code. Whole runs can then be compared with ==.
    auto outcomes = [&](std::uint64_t seed) {
        Profile(profile, seed);
        std::string seen;
        for (int i = 0; i < 24; ++i) {
            auto ad = LoadNow<InterstitialAd>();
            seen += ad ? "L" : std::to_string(error->code);
        }
        return seen;
    };
    const std::string first = outcomes(11);
    // The run has to contain a fill and both kinds of failure, or comparing two runs would prove
    // little.
    EXPECT_NE(first.find('L'), std::string::npos) << first;
    EXPECT_NE(first.find('2'), std::string::npos) << first;
    EXPECT_NE(first.find('3'), std::string::npos) << first;
    // The repeat needs a fresh world as well as the same seed, so that it starts from the same
    // state as the first run.
    NewWorld();
    EXPECT_EQ(outcomes(11), first) << "the same seed, the same run";
    NewWorld();
    EXPECT_NE(outcomes(12), first);
}

TEST_F(FullScreenAdTest, RequestsAreRefusedWithoutUnitOrInternetAndTraced) {
    AdRequest request;
    request.add_extra("npa", "1");
    request.add_extra("rdp", "0");
    request.add_keyword("puzzle");
    std::unique_ptr<InterstitialAd> ad;
    // A missing unit id is refused within a few frames, without waiting out the 1 s load latency.
    InterstitialAd::Load("", request, [&](auto a, auto e) { ad = std::move(a), error = e; });
    Frames(5);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 1);
    engine::Network::SetReachable(false);
    EXPECT_FALSE(LoadNow<AppOpenAd>(request));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, 2);
    // The first record belongs to the refused request, so a load is traced even when it fails.
    // Extras are stored under their key with an "extra." prefix.
    const auto loads = trace_.Of("admob");
    const auto& first = loads.front();
    EXPECT_EQ(std::get<std::string>(*first.Find("call")), "load");
    EXPECT_EQ(std::get<std::string>(*first.Find("extra.npa")), "1");
    EXPECT_EQ(std::get<std::string>(*first.Find("extra.rdp")), "0");
    EXPECT_EQ(std::get<std::string>(*first.Find("keywords")), "puzzle");
}

TEST_F(FullScreenAdTest, GoingOfflineMidLoadFailsTheLoadWithANetworkError) {
    std::optional<LoadAdError> failed;
    InterstitialAd::Load("unit", {}, [&](std::unique_ptr<InterstitialAd>, std::optional<LoadAdError> e) { failed = e; });
    Seconds(0.5);
    // The network drops halfway through the 1 s load and stays down until 1.1 s, so the load is
    // offline when it falls due.
    engine::Network::SetReachable(false);
    Seconds(0.6);
    engine::Network::SetReachable(true);
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->code, 2);
    EXPECT_TRUE(LoadNow<InterstitialAd>()) << "back online, loads work again";
}

TEST_F(FullScreenAdTest, DestroyedAdvertCallsNothingMore) {
    auto ad = LoadNow<InterstitialAd>();
    ad->Show();
    Frames(2);
    const auto before = heard.events;
    ad.reset();  // gone mid-show, as when ads are removed
    // Eleven seconds outlasts the 10 s watch time, so the dismissal would have been heard by now
    // if the destroyed advert still reported.
    Seconds(11);
    EXPECT_EQ(heard.events, before);
    EXPECT_FALSE(sdk::adsim::AdScreen::fullScreenShowing()) << "the overlay still closes";
}

TEST_F(FullScreenAdTest, ASecondFullScreenAdvertCannotCoverTheFirst) {
    auto first = LoadNow<InterstitialAd>();
    Heard other;
    auto second = LoadNow<InterstitialAd>();
    // Replaces the shared recorder that LoadNow attached, so the second advert's events can be
    // told apart from the first's. The recorder is declared before the advert and so outlives it.
    second->SetFullScreenContentListener(&other);
    first->Show();
    Frames(2);
    second->Show();
    Frames(2);
    EXPECT_EQ(other.events, (std::vector<std::string>{"failed:-23"}));
}

TEST_F(FullScreenAdTest, ABrokenProfileIsReportedAndTheDefaultsServe) {
    Profile(R"({"interstitial": {"fillRate": 2}})");
    // Capture begins after the profile has been set, so the errors checked below are those logged
    // once the load runs.
    LogCapture log;
    auto ad = LoadNow<InterstitialAd>();
    ASSERT_GE(log.errors.size(), 2u);
    EXPECT_NE(log.errors[0].find("admob.json at /interstitial/fillRate"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors.back().find("the default behaviour is used instead"), std::string::npos);
    Seconds(2);  // the defaults' latency is up to 1.5 s
}

}  // namespace
}  // namespace vorn::testing
