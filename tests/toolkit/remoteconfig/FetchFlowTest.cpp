/*
 * Follows a remote config run from registered defaults through the internet probe, fetch and
 * activation to the completion signal. A test serves values or sets a failing profile, may wrap
 * the service to see what it receives, and then calls Run. Each way of finishing must raise the
 * signal once, and the getters must then give either the fetched values or the defaults. Where a
 * test needs several runs it makes a new remote object for each, since completion is signalled
 * once per object. Extra simulated seconds after a run would expose a second signal.
 */
#include "tests/support/RemoteConfigFixture.h"

using namespace VornToolKit;
using vorn::testing::RemoteConfigTest;
using vorn::testing::WrappedRemoteService;

namespace {

using sdk::backend::ProbeMode;

class FetchFlowTest : public RemoteConfigTest {
  protected:
    // Registers the two game keys before a test can initialize the remote, because later
    // registrations are not read. The base setup comes first since it creates the remote object
    // used here.
    void SetUp() override {
        RemoteConfigTest::SetUp();
        remote_->SetDefault("native_win_frequency", 2);
        remote_->SetDefault("enable_mrec_ads", true);
    }
};

TEST_F(FetchFlowTest, FetchedValuesAreActivatedLoadedAndSignalledOnce) {
    // The served values are texts, even for numbers and booleans. The ad keys and the ad order are
    // JSON documents inside such a text, hence the escaped quotes.
    Serve(
        R"({"interval_between_interstitial": "45", "native_win_frequency": "7", "banner_position": "Top",
              "admob_key": "{\"banner_id\": \"ban\", \"rewarded_id\": \"rew\"}", "ads_order": "{\"OrderBanner\": [\"AppLovin\"]}",
              "interval_check_internet_connection": "12", "remove_native_ad_when_remove_ads": "True"})");
    vorn::testing::LineCapture log;
    // The wrapper has to be in place before Run so that it sees the settings and the fetch call.
    WrappedRemoteService& service = Wrap();
    ASSERT_TRUE(Run());
    EXPECT_TRUE(remote_->IsFetchDone());
    EXPECT_TRUE(remote_->IsFetchSuccess());
    EXPECT_EQ(service.settings.fetch_timeout_in_milliseconds, 2000u);
    // With a zero interval and a zero cache expiration, the fetch asks for fresh values and does
    // not settle for cached ones.
    EXPECT_EQ(service.settings.minimum_fetch_interval_in_milliseconds, 0u);
    EXPECT_EQ(service.fetchCacheExpiration, 0u);

    // The text 45 was converted for the float field, replacing the registered default of 20.
    EXPECT_FLOAT_EQ(remote_->IntervalBetweenInterstitial, 45.0f);
    EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 7);
    EXPECT_TRUE(remote_->GetBoolCustomConfig("enable_mrec_ads"));  // not fetched: its default
    EXPECT_EQ(remote_->BannerPosition, "Top");
    EXPECT_EQ(remote_->BannerType, "SmartBanner");  // the ad settings' default
    EXPECT_TRUE(remote_->HideBannerWhenShowRewarded);
    EXPECT_EQ(remote_->MaxRetryLoadAd, 4);
    EXPECT_TRUE(remote_->RemoveNativeAdsWhenRemoveAds);
    ASSERT_TRUE(remote_->AdmobKey.has_value());
    EXPECT_EQ(remote_->AdmobKey->banner_id, "ban");
    EXPECT_EQ(remote_->AdmobKey->rewarded_id, "rew");
    EXPECT_FALSE(remote_->ApplovinKey.has_value());  // empty text: not replaced
    // The ad order is kept as raw JSON text, unlike the ad key above, which is parsed into fields.
    EXPECT_EQ(remote_->AdOrderJson, R"({"OrderBanner": ["AppLovin"]})");
    // This value lands in a static of the common config and not in the remote object.
    EXPECT_EQ(VornCommonConfig::IntervalCheckInternetConnection, 12);
    EXPECT_TRUE(remote_->NotificationPermissionsAndroid);

    // Leaves time for a late timer or callback to signal completion again.
    Seconds(5);
    EXPECT_EQ(fetchDone_, 1);
    const char* order[] = {
        "[<color=green>Remote Config</color>] <color=white>Initialize</color>",
        "<color=white>Custom Remote Config native_win_frequency 2</color>",
        "[<color=green>Remote Config</color>] <color=white>Import default data</color>",
        "[<color=green>Remote Config</color>] <color=white>Set Real Time remote</color>",
        "<color=white>RemoteConfig configured and ready!</color>",
        "<color=white>Fetching data...</color>",
        "<color=white>Fetch completed successfully!</color>",
        "<color=white>== Init Mobile Ads Remote Config ==</color>",
        "[<color=yellow>interval_between_interstitial</color>] <color=white>45</color>",
        "<color=white>== Init Custom Remote Config ==</color>",
        "[<color=yellow>native_win_frequency</color>] <color=white>7</color>",
        "[<color=green>Remote Config</color>] <color=white>Fetch Done</color>",
        "<color=white>Remote data loaded and ready (last fetch time ",
    };
    // Starts at -1 so that a match at index 0 still counts as later. Each line must be found after
    // the one before it, while other lines may stand between them.
    int last = -1;
    for (const char* line : order) {
        int at = log.IndexOf(line);
        EXPECT_GT(at, last) << line;
        last = at;
    }
}

TEST_F(FetchFlowTest, DefaultsAreRegisteredCustomFirstThenToolkitKeysInOrder) {
    // Wrapped before Run, because the defaults are registered during that call and the wrapper
    // records them.
    WrappedRemoteService& service = Wrap();
    ASSERT_TRUE(Run());
    std::vector<std::string> keys;
    for (const auto& d : service.registered) keys.push_back(d.key);
    // The order is the two keys from SetUp, the two authored keys, then the thirty toolkit keys. A
    // reordered, lost or repeated registration fails the comparison.
    const std::vector<std::string> expected = {"native_win_frequency",
                                               "enable_mrec_ads",
                                               "authored_only",
                                               "shared",
                                               "interval_appopen_from_start",
                                               "interval_between_appopen",
                                               "interval_between_appopen_interstitial",
                                               "interval_between_appopen_rewarded",
                                               "interval_interstitial_from_start",
                                               "interval_between_interstitial",
                                               "interval_between_interstitial_appopen",
                                               "interval_between_interstitial_rewarded",
                                               "max_retry_load_ad",
                                               "wait_addition_retry_load_ad",
                                               "enable_show_loading_ads",
                                               "enable_custom_show_loading",
                                               "time_show_loading_ads",
                                               "banner_type",
                                               "banner_position",
                                               "use_collapsible_banner",
                                               "interval_collapsible_banner_from_start",
                                               "hide_banner_when_show_appopen",
                                               "hide_banner_when_show_interstitial",
                                               "hide_banner_when_show_rewarded",
                                               "interval_beetween_collasible_banner",
                                               "mrec_position",
                                               "admob_key",
                                               "applovin_key",
                                               "ads_order",
                                               "rate_order",
                                               "notification_permissions_android",
                                               "enable_network_reachable",
                                               "enable_internet_connection",
                                               "interval_check_internet_connection"};
    EXPECT_EQ(keys, expected);
    auto value = [&](std::string_view key) {
        for (const auto& d : service.registered)
            if (d.key == key) return d.value;
        // A question mark stands for a key that was not registered, which keeps it apart from a
        // registered empty default such as that of admob_key.
        return std::string("?");
    };
    EXPECT_EQ(value("native_win_frequency"), "2");
    EXPECT_EQ(value("enable_mrec_ads"), "True");
    // Numbers are registered as text without a decimal part, so this float default reads 20.
    EXPECT_EQ(value("interval_between_interstitial"), "20");
    EXPECT_EQ(value("time_show_loading_ads"), "1");
    EXPECT_EQ(value("banner_type"), "SmartBanner");
    EXPECT_EQ(value("hide_banner_when_show_rewarded"), "True");
    EXPECT_EQ(value("admob_key"), "");
    EXPECT_EQ(value("notification_permissions_android"), "True");
    EXPECT_EQ(value("interval_check_internet_connection"), "30");
}

TEST_F(FetchFlowTest, WithoutInternetTheDefaultsAreFinalAtOnce) {
    // The three cases are a probe that fails, a device without a network and a probe that gives no
    // answer. The first two must finish within half a second, while the last has to wait for the
    // probe's time limit.
    struct Case {
        const char* name;
        ProbeMode mode;
        bool network;
        double latest;  // seconds after the defaults
    } cases[] = {{"probe refused", ProbeMode::Fail, true, 0.5},
                 {"device offline", ProbeMode::Answer, false, 0.5},
                 {"probe never answers", ProbeMode::Hang, true, 5.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object is needed for each case because completion fires once per object. It lacks
        // the key from SetUp, which is therefore registered again.
        NewRemote();
        remote_->SetDefault("native_win_frequency", 2);
        // These values differ from the defaults of 2 and 20, so one that slipped through would
        // show in the checks below.
        Serve(R"({"native_win_frequency": "7", "interval_between_interstitial": "45"})");
        net_->SetProbeMode(c.mode);
        // Both connection settings are made before Run, which starts the probe.
        engine::Network::SetReachable(c.network);
        vorn::testing::LineCapture log;
        Profile("{}");
        ASSERT_TRUE(Run());
        EXPECT_LE(doneAt_ - startedAt_, c.latest);
        // Together with the upper bound of 5.5, this puts the end of a hanging probe between 5.0
        // and 5.5 seconds, so the run neither gives up early nor waits without limit.
        if (c.mode == ProbeMode::Hang) {
            EXPECT_GE(doneAt_ - startedAt_, 5.0);
        }
        EXPECT_FALSE(remote_->IsFetchSuccess());
        EXPECT_TRUE(log.Has("RemoteConfig error with no internet!"));
        // The run must stop before the fetch and not merely ignore its result.
        EXPECT_FALSE(log.Has("Fetching data..."));
        EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 2);
        EXPECT_FLOAT_EQ(remote_->IntervalBetweenInterstitial, 20.0f);  // the registered default
        // Three more seconds would reveal a retry or a leftover timer that signals again.
        Seconds(3);
        EXPECT_EQ(fetchDone_, 1);
        // Restores the connection before the next case sets up its own, so that one case cannot
        // decide the result of another.
        net_->SetProbeMode(ProbeMode::Answer);
        engine::Network::SetReachable(true);
    }
}

TEST_F(FetchFlowTest, FailedFetchesFinishWithTheDefaultsInPlace) {
    // The last case fails by time: a latency of 2.5 seconds exceeds the fetch timeout of 2000
    // milliseconds. It is reported with the same line as a plain failure, while throttling has its
    // own.
    struct Case {
        const char* profile;
        const char* line;
    } cases[] = {
        {R"({"remoteConfig": {"outcome": "throttled", "throttleSeconds": 60}})",
         "<color=white>Fetch throttled until "},
        {R"({"remoteConfig": {"outcome": "failure"}})",
         "<color=white>Fetch failed for unknown reason</color>"},
        {R"({"remoteConfig": {"latency": 2.5}})",
         "<color=white>Fetch failed for unknown reason</color>"},  // timed out
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        NewRemote();
        remote_->SetDefault("native_win_frequency", 2);
        Serve(R"({"native_win_frequency": "7"})");
        // The profile must be applied before Run, since it decides how the fetch turns out.
        Profile(c.profile);
        vorn::testing::LineCapture log;
        ASSERT_TRUE(Run());
        EXPECT_TRUE(log.Has("<color=white>Fetch encountered an error.</color>"));
        EXPECT_TRUE(log.Has(c.line));
        EXPECT_FALSE(remote_->IsFetchSuccess());
        // The getters work after a failed fetch and give the registered 2, not the served 7.
        EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 2);
        // This differs from a run without internet, where the same field is filled with the
        // registered 20. A caller that reads the field after a failed fetch sees 0.
        EXPECT_FLOAT_EQ(remote_->IntervalBetweenInterstitial, 0.0f);  // toolkit fields not loaded
        Seconds(3);
        EXPECT_EQ(fetchDone_, 1);
    }
}

TEST_F(FetchFlowTest, PendingFetchFinishesWithoutLoading) {
    Serve(R"({"native_win_frequency": "7"})");
    // Makes the service report the fetch as still pending, although the values are served.
    Wrap().reportPending = true;
    vorn::testing::LineCapture log;
    ASSERT_TRUE(Run());
    EXPECT_TRUE(log.Has("<color=white>Latest Fetch call still pending.</color>"));
    EXPECT_FALSE(remote_->IsFetchSuccess());
    // A pending fetch counts as finished but not as successful, so the served 7 is left unread.
    EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 2);
    Seconds(3);
    EXPECT_EQ(fetchDone_, 1);
}

// Activation takes 2.5 seconds here, longer than the one second that the run waits for it.
// Completion is signalled first with the defaults, and the fetched values arrive afterwards.
TEST_F(FetchFlowTest, SlowActivationIsCutShortByTheGuardAfterOneSecond) {
    Serve(R"({"native_win_frequency": "7", "interval_between_interstitial": "45"})");
    Profile(R"({"remoteConfig": {"activateLatency": 2.5}})");
    vorn::testing::LineCapture log;
    double fetchEndedAt = -1;
    // Notes the time at which the fetch ends, because the guard's second counts from there and not
    // from the start of the run.
    engine::log::SinkId sink = engine::log::AddSink([&](engine::log::Level, std::string_view text) {
        if (text.find("Fetch completed successfully!") != std::string_view::npos)
            fetchEndedAt = engine::Time::unscaledTime();
    });
    ASSERT_TRUE(Run());
    engine::log::RemoveSink(sink);
    // Still -1 if the completion line was not logged, in which case the difference below would
    // mean nothing.
    ASSERT_GE(fetchEndedAt, 0);
    // The tolerance leaves room for the guard to fire on a frame slightly off the exact second.
    EXPECT_NEAR(doneAt_ - fetchEndedAt, 1.0, 0.05);
    // The values active at that moment: the registered defaults.
    EXPECT_FALSE(remote_->IsFetchSuccess());
    EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 2);
    EXPECT_FLOAT_EQ(remote_->IntervalBetweenInterstitial, 20.0f);

    // About three seconds have now passed since the fetch ended, more than the 2.5 that activation
    // needs. The late result replaces the values and turns success on, but it must not signal
    // completion a second time, so code that read its values at the signal holds the older ones.
    Seconds(2);
    EXPECT_TRUE(remote_->IsFetchSuccess());
    EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 7);
    EXPECT_FLOAT_EQ(remote_->IntervalBetweenInterstitial, 45.0f);
    EXPECT_EQ(fetchDone_, 1);
    EXPECT_EQ(log.Count("Fetch Done"), 1u);
    EXPECT_TRUE(log.Has("Remote data loaded and ready"));
}

TEST_F(FetchFlowTest, FetchDoneFiresOnceHoweverOftenItIsMarked) {
    // Initializing without Run starts no fetch, so completion comes solely from the two calls
    // below.
    remote_->Initialize();
    vorn::testing::LineCapture log;
    remote_->SetFetchDone();
    // The repeated call must be without effect: neither the signal nor the log line may occur
    // twice.
    remote_->SetFetchDone();
    EXPECT_EQ(fetchDone_, 1);
    EXPECT_TRUE(remote_->IsFetchDone());
    // Done and successful are separate states, and marking the fetch as done does not claim that
    // values arrived.
    EXPECT_FALSE(remote_->IsFetchSuccess());
    EXPECT_EQ(log.Count("[<color=green>Remote Config</color>] <color=white>Fetch Done</color>"),
              1u);
    // Firebase unavailable: the registered defaults are what the getters give.
    EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 2);
}

TEST_F(FetchFlowTest, DebugLinesNeedTheDebugSwitch) {
    // Switched off before Run so that the lines of initialization are covered too.
    remote_->EnableDebug = false;
    Serve(R"({"native_win_frequency": "7"})");
    vorn::testing::LineCapture log;
    ASSERT_TRUE(Run());
    // The fetch itself must succeed, so the short log below comes from the switch and not from a
    // run that ended early. The list is compared as a whole, and one extra line fails it.
    EXPECT_TRUE(remote_->IsFetchSuccess());
    // Only the lines written whatever the switch.
    EXPECT_EQ(
        log.Texts(),
        (std::vector<std::string>{
            "===> Vorn ADS success!",
            "[<color=green>Remote Config</color>] <color=white>Import default data</color>",
            "[<color=green>Remote Config</color>] <color=white>Set Real Time remote</color>"}));
}

}  // namespace
