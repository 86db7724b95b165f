/*
 * Checks a simulated AppLovin MAX SDK: start-up, full-screen adverts, banner and MREC layout,
 * privacy flags, network loss and callback threads. Unlike adverts held as objects, these are
 * addressed by unit id through static calls, and their events go to shared callback lists per
 * format. Start subscribes the recorder to one such list and initializes the SDK; tests then load,
 * step simulated time, show, and compare the words heard. A test that needs another profile must
 * set it before starting the SDK.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/web/Network.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/MaxSdk.h"
#include "sdk/applovin/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"
#include "tests/support/TraceCapture.h"

namespace vorn::testing {
namespace {

using namespace sdk::applovin;

// A well-formed key made up for the tests.
constexpr const char* kKey = "TestOnlyKey-TestOnlyKey-TestOnlyKey-TestOnlyKey-TestOnlyKey-TestOnlyKey-TestOnlyKey-Te";
constexpr const char* kInter = "inter-unit";
constexpr const char* kReward = "reward-unit";

// Left without its closing brace so that Profile can append the rest: "}" alone, or a comma, more
// members and "}".
constexpr const char* kFixed = R"({"initLatency": 0.2, "country": "FR",
  "interstitial": {"latencyMin": 1, "latencyMax": 1, "watchTime": 10, "closeButtonAfter": 4,
                   "revenue": 0.004, "precision": "exact", "adSources": ["Mintegral"]},
  "rewarded": {"latencyMin": 1, "latencyMax": 1, "watchTime": 20, "closeButtonAfter": 5},
  "banner": {"latencyMin": 0.5, "latencyMax": 0.5, "revenue": 0.0004})";

class MaxSdkTest : public HeadlessTest {
  protected:
    void SetUp() override {
        // 480 dpi means 3 pixels per dp, and the layout figures in the banner and MREC tests
        // depend on it. The safe area covers the whole screen, so no inset shifts them.
        engine::Screen::Set(1080, 2400, 480);
        engine::Screen::SetSafeArea({0, 0, 1080, 2400});
        engine::Network::SetReachable(true);
        sdk::adsim::AdScreen::SetAutoClose(true);
        Profile("}");
    }
    void TearDown() override {
        // Subscribers hold a pointer to this fixture, so callbacks still running on the worker
        // thread must finish before it is taken down.
        StandIn::WaitForCallbacks();
        HeadlessTest::TearDown();
    }
    void Profile(const std::string& rest, std::string key = kKey) {
        StandInOptions o;
        o.profile = folder_.Write("applovin.json", std::string(kFixed) + rest);
        o.sdkKey = std::move(key);
        o.seed = 9;
        StandIn::Configure(o);
    }
    // Subscribes the recorder to every full-screen event of a format and starts the SDK.
    void Start(FullScreenCallbacks& events) {
        events.OnAdLoadedEvent.Add([this](const std::string&, const AdInfo& i) { Note("loaded " + i.NetworkName); });
        events.OnAdLoadFailedEvent.Add([this](const std::string&, const ErrorInfo& e) {
            // Errors are recorded by number, so "load_failed -1009" identifies the cause in the
            // comparison.
            Note("load_failed " + std::to_string(static_cast<int>(e.Code)));
        });
        events.OnAdDisplayedEvent.Add([this](const std::string&, const AdInfo& i) { Note("displayed " + i.Placement); });
        events.OnAdDisplayFailedEvent.Add([this](const std::string&, const ErrorInfo& e, const AdInfo&) {
            Note("display_failed " + std::to_string(static_cast<int>(e.Code)));
        });
        events.OnAdHiddenEvent.Add([this](const std::string&, const AdInfo&) { Note("hidden"); });
        events.OnAdClickedEvent.Add([this](const std::string&, const AdInfo&) { Note("clicked"); });
        events.OnAdRevenuePaidEvent.Add([this](const std::string&, const AdInfo& i) {
            revenue.push_back(i);
            Note("revenue");
        });
        events.OnAdReceivedRewardEvent.Add([this](const std::string&, const Reward&, const AdInfo&) { Note("reward"); });
        MaxSdk::InitializeSdk();
        // Start-up takes 0.2 s in the profile, so the SDK has answered by the time this returns.
        Seconds(0.3);
    }
    // Takes the lock because events may arrive on the worker thread. The word and the thread that
    // delivered it are appended together.
    void Note(std::string what) {
        std::lock_guard lock(mutex_);
        heard.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }

    TempFolder folder_{"applovin"};
    TraceCapture trace_;
    std::mutex mutex_;
    std::vector<std::string> heard;
    std::vector<std::thread::id> threads;
    std::vector<AdInfo> revenue;
};

TEST_F(MaxSdkTest, InitializationGivesTheConfigurationAndNeverTracesTheKey) {
    std::vector<SdkConfiguration> configs;
    MaxSdkCallbacks::OnSdkInitializedEvent().Add([&](const SdkConfiguration& c) { configs.push_back(c); });
    MaxSdk::InitializeSdk();
    // The configuration arrives only after the start-up latency, not within the call.
    EXPECT_TRUE(configs.empty());
    Seconds(0.3);
    ASSERT_EQ(configs.size(), 1u);
    EXPECT_TRUE(configs[0].IsSuccessfullyInitialized);
    EXPECT_EQ(configs[0].CountryCode, "FR");
    EXPECT_EQ(configs[0].ConsentDialogState, ConsentDialogState::Applies);
    EXPECT_EQ(trace_.AllText().find(kKey), std::string::npos);
    // The trace may show the first two characters of the key followed by asterisks; the line above
    // checks that the full key appears nowhere.
    EXPECT_NE(trace_.AllText().find("\"sdk_key\":\"" + std::string(kKey).substr(0, 2) + "****"), std::string::npos);
}

TEST_F(MaxSdkTest, AMalformedKeyKeepsTheSdkFromStarting) {
    // SetUp has already configured a well-formed key, so the world is renewed before the malformed
    // one is put in place.
    NewWorld();
    Profile("}", "not-a-key");
    LogCapture log;
    Start(MaxSdkCallbacks::Interstitial());
    EXPECT_FALSE(MaxSdk::IsInitialized());
    EXPECT_EQ(log.OnlyError(), "applovin: the SDK key is missing or malformed; the SDK does not start");
    // A load on an SDK that never started is still answered, with code -1, so a caller waiting for
    // its callback is not left hanging.
    MaxSdk::LoadInterstitial(kInter);
    Seconds(0.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"load_failed -1"}));
}

TEST_F(MaxSdkTest, InterstitialWithPlacementAndRevenueInDollars) {
    Start(MaxSdkCallbacks::Interstitial());
    MaxSdk::LoadInterstitial(kInter);
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInter));
    Seconds(1.1);
    EXPECT_TRUE(MaxSdk::IsInterstitialReady(kInter));
    MaxSdk::ShowInterstitial(kInter, "level_end");
    // The advert stops being ready as soon as Show is called, before any frame has run.
    EXPECT_FALSE(MaxSdk::IsInterstitialReady(kInter));
    Seconds(10.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"loaded Mintegral", "displayed level_end", "revenue", "hidden"}));
    ASSERT_EQ(revenue.size(), 1u);
    // Revenue is in dollars here, equal to the profile's figure, with no conversion to millionths.
    EXPECT_DOUBLE_EQ(revenue[0].Revenue, 0.004);
    EXPECT_EQ(revenue[0].RevenuePrecision, "exact");
    EXPECT_EQ(revenue[0].NetworkName, "Mintegral");
    EXPECT_EQ(revenue[0].Placement, "level_end");
    EXPECT_EQ(revenue[0].AdUnitIdentifier, kInter);

    heard.clear();
    // The only loaded advert has been used up, so this show fails with -24 and the failure is the
    // single event.
    MaxSdk::ShowInterstitial(kInter, "again");
    Frames(2);
    EXPECT_EQ(heard, (std::vector<std::string>{"display_failed -24"})) << "nothing ready";
}

TEST_F(MaxSdkTest, RewardedRewardTimingByScript) {
    Profile(R"(, "script": [{"format": "rewarded", "on": "show", "count": 2, "rewardAfterClose": 0.5}]})");
    Start(MaxSdkCallbacks::Rewarded());
    std::vector<std::vector<std::string>> shows;
    // A negative value means watched to the end. The scripted delay applies to the second show;
    // the third is closed at 6 s, after the 5 s button delay but before the 20 s needed for a
    // reward.
    for (double closeAt : {-1.0, -1.0, 6.0}) {
        heard.clear();
        MaxSdk::LoadRewardedAd(kReward);
        Seconds(1.1);
        MaxSdk::ShowRewardedAd(kReward, "hint");
        if (closeAt > 0) {
            Seconds(closeAt);
            std::string why;
            ASSERT_TRUE(sdk::adsim::AdScreen::PressClose(why)) << why;
        }
        Seconds(20.1);
        // Two snapshots per round, as the round ends and 0.6 s later, so round i (from 0) fills
        // entries 2i and 2i + 1. The 0.5 s delayed reward is absent from entry 2 and present in
        // entry 3.
        shows.push_back(heard);
        Seconds(0.6);
        shows.push_back(heard);
    }
    using V = std::vector<std::string>;
    // The rewarded profile lists no ad sources, so the network name is the default "AppLovin".
    EXPECT_EQ(shows[0], (V{"loaded AppLovin", "displayed hint", "revenue", "reward", "hidden"}));
    EXPECT_EQ(shows[2], (V{"loaded AppLovin", "displayed hint", "revenue", "hidden"}));
    EXPECT_EQ(shows[3], (V{"loaded AppLovin", "displayed hint", "revenue", "hidden", "reward"}));
    EXPECT_EQ(shows[5], (V{"loaded AppLovin", "displayed hint", "revenue", "hidden"})) << "closed early";
}

TEST_F(MaxSdkTest, BannerAtBottomCentreOnAPhone) {
    std::vector<std::string> events;
    MaxSdkCallbacks::Banner().OnAdLoadedEvent.Add([&](const std::string&, const AdInfo&) { events.push_back("loaded"); });
    MaxSdkCallbacks::Banner().OnAdRevenuePaidEvent.Add([&](const std::string&, const AdInfo& i) {
        events.push_back("revenue " + i.Placement);
    });
    MaxSdk::InitializeSdk();
    Seconds(0.3);
    EXPECT_FALSE(MaxSdkUtils::IsTablet());
    MaxSdk::CreateBanner("banner-unit", BannerPosition::BottomCenter);
    MaxSdk::SetBannerPlacement("banner-unit", "MY_BANNER_PLACEMENT");
    MaxSdk::SetBannerWidth("banner-unit", 320);
    // Creating the banner starts its load without a separate call. It stays hidden until
    // ShowBanner, and a hidden banner earns nothing.
    Seconds(0.6);
    EXPECT_EQ(events, (std::vector<std::string>{"loaded"})) << "no impression while hidden";
    MaxSdk::ShowBanner("banner-unit");
    Frames(1);
    EXPECT_EQ(events.back(), "revenue MY_BANNER_PLACEMENT");
    const Rect r = MaxSdk::GetBannerLayout("banner-unit");
    // 320 × 50 dp gives 960 × 150 pixels. Centring leaves (1080 - 960) / 2 = 60 on the left, and
    // resting on the bottom edge puts the top at 2400 - 150 = 2250.
    EXPECT_FLOAT_EQ(r.width, 960);
    EXPECT_FLOAT_EQ(r.height, 150);
    EXPECT_FLOAT_EQ(r.x, 60);
    EXPECT_FLOAT_EQ(r.y, 2250);
    MaxSdk::HideBanner("banner-unit");
    MaxSdk::ShowBanner("banner-unit");
    Frames(1);
    EXPECT_EQ(events.size(), 2u) << "one impression per loaded banner";
    MaxSdk::DestroyBanner("banner-unit");
    // Once destroyed, the banner has a layout of zero width.
    EXPECT_FLOAT_EQ(MaxSdk::GetBannerLayout("banner-unit").width, 0);
}

TEST_F(MaxSdkTest, MrecLayoutByPosition) {
    MaxSdk::InitializeSdk();
    Seconds(0.3);
    struct Case {
        AdViewPosition position;
        Rect expected;  // 300 × 250 dp at 3 pixels per dp
    };
    // Centred gives x = (1080 - 900) / 2 = 90 and y = (2400 - 750) / 2 = 825; bottom right gives
    // 1080 - 900 = 180 and 2400 - 750 = 1650.
    for (const Case& c : std::vector<Case>{{AdViewPosition::Centered, {90, 825, 900, 750}},
                                          {AdViewPosition::TopLeft, {0, 0, 900, 750}},
                                          {AdViewPosition::BottomRight, {180, 1650, 900, 750}}}) {
        SCOPED_TRACE(static_cast<int>(c.position));
        MaxSdk::CreateMRec("mrec-unit", c.position);
        // The layout is known straight after creation; no time has to pass for a load.
        const Rect r = MaxSdk::GetMRecLayout("mrec-unit");
        EXPECT_FLOAT_EQ(r.x, c.expected.x);
        EXPECT_FLOAT_EQ(r.y, c.expected.y);
        EXPECT_FLOAT_EQ(r.width, c.expected.width);
        EXPECT_FLOAT_EQ(r.height, c.expected.height);
        // The same unit id is used in each round, so it is released before being created at the
        // next position.
        MaxSdk::DestroyMRec("mrec-unit");
    }
}

TEST_F(MaxSdkTest, PrivacyFlagsAreKeptAndTraced) {
    MaxSdk::SetHasUserConsent(true);
    MaxSdk::SetDoNotSell(true);
    MaxSdk::SetIsAgeRestrictedUser(false);
    EXPECT_TRUE(MaxSdk::HasUserConsent());
    EXPECT_TRUE(MaxSdk::IsDoNotSell());
    EXPECT_FALSE(MaxSdk::IsAgeRestrictedUser());
    MaxSdk::ShowMediationDebugger();
    MaxSdk::SetCreativeDebuggerEnabled(true);
    std::vector<std::string> calls;
    for (const auto& r : trace_.Of("applovin")) calls.push_back(std::get<std::string>(*r.Find("call")));
    // The list is exact: the setters and debugger calls appear in call order, the three getters
    // leave no record, and all of this works without InitializeSdk.
    EXPECT_EQ(calls, (std::vector<std::string>{"setHasUserConsent", "setDoNotSell", "setIsAgeRestrictedUser",
                                               "showMediationDebugger", "setCreativeDebuggerEnabled"}));
}

TEST_F(MaxSdkTest, OfflineLoadsFailWithNoNetworkEvenMidLoad) {
    Start(MaxSdkCallbacks::Interstitial());
    engine::Network::SetReachable(false);
    MaxSdk::LoadInterstitial(kInter);
    // A load started offline fails almost at once instead of taking the full 1 s latency.
    Seconds(0.1);
    engine::Network::SetReachable(true);
    MaxSdk::LoadInterstitial(kInter);  // goes offline mid-load
    Seconds(0.5);
    // Half-way through the 1 s load; the 0.6 s that follows carries it past its due time while
    // still offline.
    engine::Network::SetReachable(false);
    Seconds(0.6);
    engine::Network::SetReachable(true);
    MaxSdk::LoadInterstitial(kInter);
    Seconds(1.1);
    EXPECT_EQ(heard, (std::vector<std::string>{"load_failed -1009", "load_failed -1009", "loaded Mintegral"}));
}

TEST_F(MaxSdkTest, WorkerThreadDeliveryUnlessMainThreadIsAsked) {
    Profile(R"(, "workerThreadCallbacks": true})");
    Start(MaxSdkCallbacks::Interstitial());
    MaxSdk::LoadInterstitial(kInter);
    Seconds(1.1);
    // Lets the load's callback finish on the worker before delivery is switched, so the first
    // recorded thread belongs to the old mode and the last to the new one.
    StandIn::WaitForCallbacks();
    MaxSdk::SetInvokeEventsOnMainThread(true);
    MaxSdk::ShowInterstitial(kInter, "p");
    Frames(2);
    std::lock_guard lock(mutex_);
    ASSERT_GE(threads.size(), 2u);
    EXPECT_NE(threads[0], std::this_thread::get_id());
    EXPECT_EQ(threads.back(), std::this_thread::get_id());
}

}  // namespace
}  // namespace vorn::testing
