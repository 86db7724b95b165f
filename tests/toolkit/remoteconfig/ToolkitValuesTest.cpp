/*
 * Checks how remote values given as text become typed settings, and which defaults get registered
 * or published. The fixture tests prepare the served document or the local state, call Run() once,
 * then read the results from remote_ and VornCommonConfig. Log lines and service.registered are
 * captured by objects set up before Run(). ParseAdKey and GetDefaultRemoteConfig are called
 * directly, without a fetch.
 */
#include "tests/support/RemoteConfigFixture.h"
#include "toolkit/remoteconfig/FirebaseSettings.h"

using namespace VornToolKit;
using vorn::testing::RemoteConfigTest;
using vorn::testing::WrappedRemoteService;

namespace {

using ToolkitValuesTest = RemoteConfigTest;

// Numbers and switches arrive as JSON strings, so "45" has to become 45.0f. Exact float comparison
// works because small whole numbers have exact float forms. The edge inputs are "0", which is a
// valid interval as well as a spelling of false, and "-1", which the retry count must accept as a
// negative number.
TEST_F(ToolkitValuesTest, IntervalsAreWholeSecondsStoredAsFloats) {
    Serve(
        R"({"interval_between_interstitial": "45", "interval_appopen_from_start": "0", "max_retry_load_ad": "-1",
              "enable_network_reachable": "false", "enable_internet_connection": "0", "mrec_position": "TopLeft"})");
    ASSERT_TRUE(Run());
    EXPECT_EQ(remote_->IntervalBetweenInterstitial, 45.0f);
    EXPECT_EQ(remote_->IntervalAppOpenFromStart, 0.0f);
    EXPECT_EQ(remote_->MaxRetryLoadAd, -1);
    EXPECT_EQ(remote_->MrecPosition, "TopLeft");
    // Both spellings of off, "false" and "0", have to give false. These two settings live outside
    // remote_, in state shared through VornCommonConfig.
    EXPECT_FALSE(VornCommonConfig::EnableNetworkReachable);
    EXPECT_FALSE(VornCommonConfig::EnableInternetConnection);
}

// One bad value must cost only its own setting. Seven of the eight served entries are unusable,
// yet the run succeeds, each bad key is logged, and the eighth entry, "12", still loads.
TEST_F(ToolkitValuesTest, BadValuesAreLoggedByKeyAndTheRestStillLoad) {
    // Each entry fails in its own way: valid JSON with a number where an id text belongs, text
    // that is not JSON, letters for a number, a fraction where whole seconds are required, a
    // number above the 32-bit limit of 2147483647, and a word that is no boolean.
    Serve(
        R"({"admob_key": "{\"banner_id\": 5}", "applovin_key": "not json", "interval_between_interstitial": "abc",
              "interval_between_appopen": "7.5", "max_retry_load_ad": "99999999999", "use_collapsible_banner": "maybe",
              "interval_check_internet_connection": "x", "interval_interstitial_from_start": "12"})");
    vorn::testing::LineCapture log;
    ASSERT_TRUE(Run());
    EXPECT_TRUE(remote_->IsFetchSuccess());
    // The search text includes the quotes around the key, so interval_between_appopen cannot also
    // match a longer key such as interval_between_appopen_interstitial. A count of exactly one
    // rules out both silence and double reporting.
    for (const char* key :
         {"admob_key", "applovin_key", "interval_between_interstitial", "interval_between_appopen",
          "max_retry_load_ad", "use_collapsible_banner", "interval_check_internet_connection"})
        EXPECT_EQ(log.Count(engine::log::Level::Error, "\"" + std::string(key) + "\""), 1u) << key;
    // Each keeps the value it had; keys after a bad one still load.
    EXPECT_FALSE(remote_->AdmobKey.has_value());
    EXPECT_FALSE(remote_->ApplovinKey.has_value());
    EXPECT_EQ(remote_->IntervalBetweenInterstitial, 0.0f);
    EXPECT_EQ(remote_->IntervalBetweenAppOpen, 0.0f);
    EXPECT_EQ(remote_->MaxRetryLoadAd, 0);
    // Staying true shows that "maybe" was rejected and not read as false; likewise the check
    // interval below keeps 30 and does not drop to zero.
    EXPECT_TRUE(remote_->UseCollapsibleBanner);
    EXPECT_EQ(VornCommonConfig::IntervalCheckInternetConnection, 30);
    EXPECT_EQ(remote_->IntervalInterstitialFromStart, 12.0f);
    // The served document has no banner_type. This value differs from the "Adaptive" seen when no
    // ad settings are registered, so a registered default has replaced the initial one.
    EXPECT_EQ(remote_->BannerType, "SmartBanner");
    Seconds(3);
    // Still one after the extra wait: bad values neither suppress the completion callback nor make
    // it fire again.
    EXPECT_EQ(fetchDone_, 1);
}

// Unknown keys and missing ids are accepted, even an empty object. A wrong member type, an array
// as the root and a missing closing brace are refused.
TEST_F(ToolkitValuesTest, AdKeyDocuments) {
    struct Case {
        const char* json;
        bool ok;
    } cases[] = {
        {R"({"banner_id": "b", "interstitial_id": "i", "rewarded_id": "r", "app_open_id": "a", "native_id": "n", "mrec_id": "m"})",
         true},
        {R"({"banner_id": "b", "extra": 1})", true},
        {R"({})", true},
        {R"({"mrec_id": ["m"]})", false},
        {R"(["b"])", false},
        {R"({"banner_id": "b")", false},
    };
    // Result and message must agree: a parsed key leaves the error empty, and a refusal fills it.
    // The string is new in each round, so a message from one case cannot leak into the next.
    for (const auto& c : cases) {
        std::string error;
        auto key = ParseAdKey(c.json, error);
        EXPECT_EQ(key.has_value(), c.ok) << c.json;
        EXPECT_EQ(error.empty(), c.ok) << c.json;
    }
    std::string error;
    auto full = ParseAdKey(cases[0].json, error);
    ASSERT_TRUE(full);
    // Each id is a different letter, so joining them in this order gives "biranm" only if every id
    // landed in its own member; swapping two would change the text.
    EXPECT_EQ(full->banner_id + full->interstitial_id + full->rewarded_id + full->app_open_id +
                  full->native_id + full->mrec_id,
              "biranm");
}

// Without ad settings the run still succeeds: the problem is logged once, no ad interval is
// registered as a default, and a value set by the game stays readable.
TEST_F(ToolkitValuesTest, MissingAdSettingsAreReportedAndTheGameValuesStillWork) {
    // The loader has to be cleared before Run(), which is where the missing settings are noticed
    // and reported.
    VornRemoteConfig::adSettingsLoader = nullptr;
    remote_->SetDefault("native_win_frequency", 2);
    WrappedRemoteService& service = Wrap();
    vorn::testing::LineCapture log;
    ASSERT_TRUE(Run());
    EXPECT_EQ(log.Count(engine::log::Level::Error,
                        "===> Vorn Ads Plugin is not properly configured. Go to VornPlugins > "
                        "Mobile Ads to set up the plugin. See the documentation"),
              1u);
    EXPECT_FALSE(log.Has("===> Vorn ADS success!"));
    EXPECT_EQ(remote_->GetIntCustomConfig("native_win_frequency"), 2);
    for (const auto& d : service.registered) EXPECT_NE(d.key, "interval_between_interstitial");
    EXPECT_EQ(remote_->BannerType, "Adaptive");  // nothing registered, nothing replaced
}

// Fixes the content and the order of the published defaults: the game's own entries first, then
// the ad settings, then notification, rating and connection entries.
TEST(FirebaseSettings, DefaultCatalogueForPublishing) {
    FirebaseSettings settings;
    settings.CustomRemoteConfigs = {{"enable_mrec_ads", "True"}};
    settings.notificationPermissionsAndroid = true;
    AdSettingsDefaults ad;
    ad.AdmobKey = R"({"banner_id":"x"})";
    CommonSettings common;
    common.IntervalCheckConnection = 45;
    auto all = settings.GetDefaultRemoteConfig(&ad, "[rate]", common);
    std::vector<std::string> keys;
    for (const auto& c : all) keys.push_back(c.key);
    // Keys are compared letter by letter and by position, so interval_beetween_collasible_banner
    // has to keep this spelling. The positions also matter to the index checks below: counting
    // from 0, admob_key is 22, notification_permissions_android 25 and rate_order 26.
    const std::vector<std::string> expected = {"enable_mrec_ads",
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
                                               "notification_permissions_android",
                                               "rate_order",
                                               "enable_network_reachable",
                                               "enable_internet_connection",
                                               "interval_check_internet_connection"};
    EXPECT_EQ(keys, expected);
    // JSON texts pass through unchanged, while typed settings become text: the boolean true turns
    // into "True" and the number 45 into "45".
    EXPECT_EQ(all[22].value, R"({"banner_id":"x"})");
    EXPECT_EQ(all[25].value, "True");
    EXPECT_EQ(all[26].value, "[rate]");
    EXPECT_EQ(all.back().value, "45");

    auto withoutAds = settings.GetDefaultRemoteConfig(nullptr, "", common);
    // Without ad defaults the 24 entries from interval_appopen_from_start to ads_order drop out:
    // 30 - 24 = 6, the one custom entry plus the last five.
    EXPECT_EQ(withoutAds.size(), 6u);
}

}  // namespace
