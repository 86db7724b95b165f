/*
 * Drives the VornAnalytics facade on its own, without the start-up sequence of VornFirebase, and
 * checks what leaves it through two recorders the base fixture supplies: trace holds the records
 * sent to Firebase and Adjust, log holds the debug lines. A test calls the facade, then compares
 * the recorded names, parameters, types and order with literal values. Counters and first-time
 * flags live in PlayerPrefs, so they outlast a relaunch, while switches and threshold lists sit on
 * the component and must be set again. Both recorders accumulate, so tests that count or index
 * records clear them first.
 */
#include <gtest/gtest.h>

#include "AnalyticsFixture.h"
#include "engine/core/GameObject.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornData.h"

using namespace VornToolKit;
using engine::trace::Value;

namespace {

// Tests run against one live facade held in analytics_. No bootstrap counts days or sessions here,
// so events with day and session parameters carry 0 for both.
class VornAnalyticsTest : public vorn::testing::AnalyticsRun {
  protected:
    // The base set-up has to come first, because Open starts services and creates a game object in
    // the world it prepares.
    void SetUp() override {
        AnalyticsRun::SetUp();
        Open();
    }
    // The facade as the bootstrap leaves it, with Firebase up and the Adjust copy configured.
    void Open() {
        // Firebase analytics and Adjust are started before the component exists, so the first call
        // a test makes already has both receivers.
        StartFirebaseAnalytics();
        VornAdjust::Initialize();
        analytics_ = &engine::GameObject::Create("VornFirebase").AddComponent<VornAnalytics>();
        analytics_->EnableAnalytics = true;
        // Set by hand because no dependency check runs in these tests. Left false, plain events
        // would reach Adjust and the debug log but not Firebase, and paid impressions would be
        // dropped altogether.
        analytics_->IsFirebaseInitialized = true;
        analytics_->EnableDebug = true;
    }
    // Stands for closing and reopening the game. Open stores a new component in analytics_, so a
    // pointer, switch or threshold list taken from the earlier one no longer applies afterwards;
    // stored preferences carry over.
    void Relaunch() {
        Launch();
        Open();
    }
    std::vector<engine::trace::Record> AdjustEvents() const { return trace.Of("adjust_event"); }

    // Not owned: the component belongs to its game object. Open assigns it again at every launch.
    VornAnalytics* analytics_ = nullptr;
};

TEST_F(VornAnalyticsTest, AnEventReachesFirebaseThenTheAdjustCopyThenTheDebugLog) {
    // Both recorders are emptied so that indexes 0 and 1 below belong to this event and not to
    // anything recorded during set-up.
    trace.records.clear();
    log.Clear();
    analytics_->LogEvent("home_view");
    // A fatal check, since the next line dereferences the record and must not run when the event
    // is missing.
    ASSERT_EQ(FirebaseEvents(), std::vector<std::string>{"home_view"});
    EXPECT_TRUE(ParamNames(*FirebaseEvent("home_view")).empty());
    auto adjust = AdjustEvents();
    ASSERT_EQ(adjust.size(), 1u);
    EXPECT_EQ(*adjust[0].Find("event_token"), Value(std::string("hv0001")));
    EXPECT_EQ(adjust[0].fields.size(), 2u) << "token and sent flag only: no partner parameters";
    EXPECT_EQ(*adjust[0].Find("sent"), Value(true));
    // Send order shows in the trace: Firebase first, the Adjust copy second.
    EXPECT_EQ(trace.records[0].kind, "analytics");
    EXPECT_EQ(trace.records[1].kind, "adjust_event");

    // The log has its own order. The Adjust line, pairing event and token, comes before the event
    // name and the Firebase success line, although the Adjust record follows the Firebase one in
    // the trace. With no parameters, the Adjust line shows the token in their place.
    const auto lines = log.Texts();
    const std::vector<std::string> expected = {
        "[<color=yellow>home_view</color>] <color=white>hv0001</color>",
        "<color=white>home_view</color>", "<color=white>Send Firebase Success!!!</color>"};
    EXPECT_EQ(lines, expected);
}

// The token decides whether a copy is made. home_reward has none, so Firebase still receives it
// while Adjust gets neither a record nor a debug line.
TEST_F(VornAnalyticsTest, AnEventWithoutATokenIsNotCopiedToAdjust) {
    analytics_->LogEvent("home_reward");
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"home_reward"});
    EXPECT_TRUE(AdjustEvents().empty());
    EXPECT_FALSE(log.Has("[<color=yellow>home_reward</color>]"))
        << "no Adjust debug line without a token";
}

// Firebase keeps the caller's type, so 7 arrives as a 64-bit integer and 1.5 as a double. Adjust
// takes partner parameters as text, so the same values arrive there as "7" and "1.5".
TEST_F(VornAnalyticsTest, OneParameterFormsKeepTheirTypeOnFirebaseAndTextOnAdjust) {
    struct Case {
        // Each row wraps its call in a function because the argument's type picks the LogEvent
        // overload at compile time; a shared value field would send every row through the same
        // one.
        std::function<void(VornAnalytics&)> log;
        Value firebase;
        std::string partner, debug;
    };
    // The third row shifts 1 left by 40, giving 1099511627776, which does not fit in 32 bits. It
    // would come out wrong if the integer were narrowed anywhere on the way to either receiver.
    const Case cases[] = {
        {[](VornAnalytics& a) { a.LogEvent("setting_language", "value", "French"); },
         Value(std::string("French")), "French", "value : French"},
        {[](VornAnalytics& a) { a.LogEvent("setting_language", "value", 7); },
         Value(std::int64_t{7}), "7", "value : 7"},
        {[](VornAnalytics& a) { a.LogEvent("setting_language", "value", std::int64_t{1} << 40); },
         Value(std::int64_t{1} << 40), "1099511627776", "value : 1099511627776"},
        {[](VornAnalytics& a) { a.LogEvent("setting_language", "value", 1.5); }, Value(1.5), "1.5",
         "value : 1.5"},
    };
    for (const Case& c : cases) {
        // The rows share one event name, so leftovers from the previous row would break the count
        // of one Adjust record and could satisfy the log check by mistake.
        trace.records.clear();
        log.Clear();
        c.log(*analytics_);
        ASSERT_TRUE(FirebaseEvent("setting_language"));
        EXPECT_EQ(*FirebaseEvent("setting_language")->Find("value"), c.firebase);
        ASSERT_EQ(AdjustEvents().size(), 1u);
        // Partner parameters appear in the trace under their own key with "partner." in front,
        // which keeps them apart from fields such as event_token and sent.
        EXPECT_EQ(*AdjustEvents()[0].Find("partner.value"), Value(c.partner));
        EXPECT_TRUE(log.Has("[<color=yellow>setting_language</color>] <color=white>" + c.debug +
                            "</color>"))
            << c.debug;
    }
}

// Unlike the one-parameter forms, the dictionary form turns values into text for Firebase too: the
// integer 2 becomes "2", 0.25 becomes "0.25" and true becomes "True" with a capital letter.
TEST_F(VornAnalyticsTest, ADictionaryIsSentAsTextInItsOrderAndEntriesWithoutValueStayOffAdjust) {
    analytics_->LogEvent("check_reward_in_level", {{"level_name", "level_4"},
                                                   {"hint_used", std::int64_t{2}},
                                                   {"revenue", 0.25},
                                                   {"rewarded", true},
                                                   {"note", ParamValue{}}});
    auto e = FirebaseEvent("check_reward_in_level");
    ASSERT_TRUE(e);
    // Five entries go in and four come out, in the order given: note holds an empty ParamValue and
    // is left out here as well as in the Adjust copy.
    EXPECT_EQ(ParamNames(*e),
              (std::vector<std::string>{"level_name", "hint_used", "revenue", "rewarded"}));
    EXPECT_EQ(*e->Find("hint_used"), Value(std::string("2")));
    EXPECT_EQ(*e->Find("revenue"), Value(std::string("0.25")));
    EXPECT_EQ(*e->Find("rewarded"), Value(std::string("True")));
    auto copy = AdjustEvents();
    ASSERT_EQ(copy.size(), 1u);
    EXPECT_EQ(*copy[0].Find("partner.hint_used"), Value(std::string("2")));
    EXPECT_EQ(copy[0].Find("partner.note"), nullptr);
    // For a dictionary the debug line repeats the event name where the one-parameter forms print
    // key and value.
    EXPECT_TRUE(
        log.Has("[<color=yellow>check_reward_in_level</color>] "
                "<color=white>check_reward_in_level</color>"));
}

// This call bypasses Firebase even though analytics is on and Firebase is ready. Code that needs
// the event in both places has to use LogEvent.
TEST_F(VornAnalyticsTest, ObjectParametersGoToTheAdjustCopyOnly) {
    analytics_->LogObjectParamEvent("home_view", std::vector<EventParam>{{"from", "menu"}});
    EXPECT_TRUE(FirebaseEvents().empty());
    ASSERT_EQ(AdjustEvents().size(), 1u);
    EXPECT_EQ(*AdjustEvents()[0].Find("partner.from"), Value(std::string("menu")));
}

// The switch stops sending and logging but not bookkeeping. View and level counters still rise, so
// milestones stay correct if analytics is turned on later.
TEST_F(VornAnalyticsTest, WithAnalyticsOffNothingIsSentButCountersAndStoredPropertiesMove) {
    analytics_->EnableAnalytics = false;
    trace.records.clear();
    log.Clear();
    analytics_->LogEvent("home_view");
    analytics_->FunnelUser("home");
    analytics_->ADSEvent(AdsTrackingEvent::ad_inter, AdEventData{.AdAction = "loaded"});
    analytics_->LogAdImpression("Admob", "Banner", "admob", "unit", 0.1, 0, "USD");
    analytics_->CampaignAdInterView();
    analytics_->CampaignAdVideoView();
    analytics_->CampaignLevelComplete();
    analytics_->SetPropertyDay();
    EXPECT_TRUE(trace.records.empty());
    EXPECT_TRUE(log.lines.empty());
    // Each counter was moved once from an empty store, hence 1, although no milestone event went
    // out.
    EXPECT_EQ(VornData::GetValue(VornDataKeyName::vornkey_totalAdInterView), 1);
    EXPECT_EQ(VornData::GetValue(VornDataKeyName::vornkey_totalAdVideoView), 1);
    EXPECT_EQ(VornData::GetValue(VornDataKeyName::vornkey_totalLevelcompleted), 1);
    // The default of -1 tells a stored day 0 apart from a missing key. The day counts as handled
    // even though no user property was sent.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("propertyDay", -1), 0);
    // The key is the checkpoint name followed by "checkpoint". Leaving it unset means the first
    // funnel report made with analytics on can still say TRUE.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("homecheckpoint")) << "the funnel flag is not used up";
}

// Readiness of Firebase is a separate gate from EnableAnalytics. An ordinary event still gets its
// Adjust copy and debug line, but a user property is not sent and a paid impression stops before
// its revenue copy.
TEST_F(VornAnalyticsTest, BeforeFirebaseIsReadyReportsReachOnlyAdjustAndTheLog) {
    analytics_->IsFirebaseInitialized = false;
    log.Clear();
    analytics_->LogEvent("home_view");
    analytics_->LogAdImpression("AppLovin", "Interstitial", "applovin", "unit", 0.002, 0, "USD");
    analytics_->SetUserPropertiesData(LevelTrackingProperty::up_level, "level_1");
    EXPECT_TRUE(FirebaseEvents().empty());
    EXPECT_TRUE(trace.Of("user_property").empty());
    EXPECT_EQ(AdjustEvents().size(), 1u) << "home_view only: paid impressions are skipped entirely";
    EXPECT_TRUE(log.Has("<color=white>home_view</color>"));
    EXPECT_FALSE(log.Has("Send Firebase Success!!!"));
}

TEST_F(VornAnalyticsTest, DebugLinesFollowTheSwitch) {
    analytics_->EnableDebug = false;
    log.Clear();
    analytics_->LogEvent("home_reward", "value", "x");
    EXPECT_TRUE(log.lines.empty());
}

// Three counters are involved: interstitial views, video views and their total. A milestone fires
// when a counter equals a value in its list, and the total is reported before the specific kind.
TEST_F(VornAnalyticsTest, AdvertMilestonesFireAtTheirThresholdsInOrder) {
    // With 1 and 3 in every list, the first interstitial makes total 1 and inter 1, so both fire.
    // The second makes 2 and 2, so neither does. The video then makes total 3 and video 1, so both
    // fire again.
    analytics_->campaignAdInterViewValid = analytics_->campaignAdVideoViewValid =
        analytics_->campaignAdTotalViewValid = {1, 3};
    analytics_->CampaignAdInterView();
    EXPECT_EQ(FirebaseEvents(),
              (std::vector<std::string>{"campaign_ad_total_view_1", "campaign_ad_inter_view_1"}));
    analytics_->CampaignAdInterView();
    EXPECT_EQ(FirebaseEvents().size(), 2u) << "total 2 and count 2 are not thresholds";
    analytics_->CampaignAdVideoView();
    EXPECT_EQ(FirebaseEvents(),
              (std::vector<std::string>{"campaign_ad_total_view_1", "campaign_ad_inter_view_1",
                                        "campaign_ad_total_view_3", "campaign_ad_video_view_1"}));
    auto e = FirebaseEvent("campaign_ad_video_view_1");
    EXPECT_EQ(ParamNames(*e), (std::vector<std::string>{"day", "session"}));
    EXPECT_EQ(*e->Find("day"), Value(std::int64_t{0}));
}

// The first completion brings the stored count to 1, which is not in the list, so nothing is sent.
// After the relaunch the count continues to 2 and the milestone fires; a count restarted from zero
// would have reached just 1.
TEST_F(VornAnalyticsTest, CountersSurviveARestart) {
    analytics_->campaignLevelCompleteValid = {2};
    analytics_->CampaignLevelComplete();
    Relaunch();
    // The list is not persisted, so the new component needs it again.
    analytics_->campaignLevelCompleteValid = {2};
    analytics_->CampaignLevelComplete();
    EXPECT_EQ(FirebaseEvents(), std::vector<std::string>{"campaign_level_complete_2"});
}

// Table of calls whose event names and parameter keys are part of the reporting contract.
// Comparing whole pairs checks key, value, type and order together, so swapping two parameters
// fails as surely as renaming one.
TEST_F(VornAnalyticsTest, FixedEventsCarryTheirNamesAndTypedParameters) {
    struct Case {
        std::function<void(VornAnalytics&)> log;
        std::string event;
        std::vector<std::pair<std::string, Value>> params;
    };
    // Switches are reported as integers, 1 for on and 0 for off. A step number becomes part of the
    // event name, so TutorialStep(12) yields tutorial_step_12 with no parameters.
    const Case cases[] = {
        {[](VornAnalytics& a) { a.TutorialStep(12); }, "tutorial_step_12", {}},
        {[](VornAnalytics& a) { a.LoadingStart(); }, "loading_start", {}},
        {[](VornAnalytics& a) { a.SettingSound(true); },
         "setting_sound",
         {{"value", Value(std::int64_t{1})}}},
        {[](VornAnalytics& a) { a.SettingVibrate(false); },
         "setting_vibrate",
         {{"value", Value(std::int64_t{0})}}},
        {[](VornAnalytics& a) { a.RateShow("win"); },
         "rate_show",
         {{"rate_position", Value(std::string("win"))}}},
        {[](VornAnalytics& a) { a.RateSubmit(4); },
         "rate_submit",
         {{"rate_star", Value(std::int64_t{4})}}},
        {[](VornAnalytics& a) { a.SpendVirtualCurrency(30, "coin", "hint"); },
         "spend_virtual_currency",
         {{"day", Value(std::int64_t{0})},
          {"session", Value(std::int64_t{0})},
          {"value", Value(std::int64_t{30})},
          {"virtual_currency_name", Value(std::string("coin"))},
          {"item_name", Value(std::string("hint"))}}},
        {[](VornAnalytics& a) { a.EarnVirtualCurrency(5, "coin", "reward"); },
         "earn_virtual_currency",
         {{"day", Value(std::int64_t{0})},
          {"session", Value(std::int64_t{0})},
          {"value", Value(std::int64_t{5})},
          {"virtual_currency_name", Value(std::string("coin"))},
          {"source", Value(std::string("reward"))}}},
        {[](VornAnalytics& a) { a.CrossListClick("home", "com.other"); },
         "cross_list_click",
         {{"cross_list_position", Value(std::string("home"))},
          {"package_name", Value(std::string("com.other"))}}},
    };
    for (const Case& c : cases) {
        trace.records.clear();
        c.log(*analytics_);
        ASSERT_EQ(FirebaseEvents(), std::vector<std::string>{c.event});
        auto e = *FirebaseEvent(c.event);
        std::vector<std::pair<std::string, Value>> got;
        // The record keeps the event's own name as a field beside its parameters. It is filtered
        // out here because it was checked above.
        for (const auto& [k, v] : e.fields)
            if (k != "name") got.emplace_back(k, v);
        EXPECT_EQ(got, c.params) << c.event;
    }
}

// The loading time is the engine clock minus the moment the bootstrap began. With that moment at
// 0, the result equals the clock itself, reported as a double in seconds.
TEST_F(VornAnalyticsTest, LoadingEndReportsSecondsSinceTheBootstrapStarted) {
    Seconds(2);
    analytics_->LoadingEnd();
    auto e = FirebaseEvent("loading_end");
    ASSERT_TRUE(e);
    EXPECT_NEAR(std::get<double>(*e->Find("loading_time")), engine::Time::time(), 1e-9)
        << "no bootstrap: measured from 0";
}

// Every checkpoint has its own stored flag, so "home" reports FALSE from its second report on,
// even after a relaunch, while "level" starts with TRUE.
TEST_F(VornAnalyticsTest, AFunnelCheckpointIsFirstOnceAcrossRestarts) {
    // Reads the newest analytics record, since earlier ones stay in the trace. The answer is text,
    // not a boolean, and is returned as a copy because the local list of records ends with the
    // call.
    auto first = [this] {
        auto events = trace.Of("analytics");
        return std::get<std::string>(*events.back().Find("is_first_time"));
    };
    analytics_->FunnelUser("home");
    EXPECT_EQ(first(), "TRUE");
    EXPECT_EQ(*FirebaseEvent("funnel_user")->Find("checkpoint"), Value(std::string("home")));
    analytics_->FunnelUser("home");
    EXPECT_EQ(first(), "FALSE");
    Relaunch();
    analytics_->FunnelUser("home");
    EXPECT_EQ(first(), "FALSE");
    analytics_->FunnelUser("level");
    EXPECT_EQ(first(), "TRUE");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("homecheckpoint"), 1);
}

// The event name joins the event kind and the action, so ad_inter with "loaded" gives
// ad_inter_loaded; the action is therefore not repeated among the parameters.
TEST_F(VornAnalyticsTest, AnAdvertStepCarriesTheElevenParametersInOrder) {
    AdEventData data;
    data.AdPlatForm = "Admob";
    data.AdPlacement = "loading_to_level";
    data.AdSource = "admob";
    data.AdUnitName = "unit-1";
    data.AdErrorMessage = "";
    data.AdDuration = 3500;
    data.AdDistance = 42;
    data.AdAction = "loaded";
    data.AdShowResult = "Success";
    data.AdNote = "n";
    // A static setting shared by the whole process, not a member of the facade, so it keeps its
    // value until something assigns it again.
    VornToolKit::VornCommonConfig::EnableNetworkReachable =
        false;  // monitor off: internet counts as there
    analytics_->ADSEvent(AdsTrackingEvent::ad_inter, data);
    auto e = FirebaseEvent("ad_inter_loaded");
    ASSERT_TRUE(e);
    EXPECT_EQ(ParamNames(*e),
              (std::vector<std::string>{"ad_platform", "ad_placement", "ad_source", "ad_unit_name",
                                        "ad_error_message", "ad_duration", "ad_first",
                                        "internet_status", "show_result", "ad_distance", "note"}));
    EXPECT_EQ(*e->Find("ad_duration"), Value(std::int64_t{3500}));
    EXPECT_EQ(*e->Find("ad_distance"), Value(std::int64_t{42}));
    EXPECT_EQ(*e->Find("ad_first"), Value(std::string("TRUE")));
    EXPECT_EQ(*e->Find("internet_status"), Value(std::string("TRUE")));
    ASSERT_EQ(AdjustEvents().size(), 1u);
    EXPECT_EQ(*AdjustEvents()[0].Find("partner.ad_placement"),
              Value(std::string("loading_to_level")));

    // With the monitor on, the status comes from the last connection result, so the same data now
    // reports FALSE. The ad_first value also turns FALSE, as this is the second report of
    // ad_inter_loaded.
    VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
    VornCommon::Instance()->connectionResult = ConnectionResult::CannotReachInternet;
    trace.records.clear();
    analytics_->ADSEvent(AdsTrackingEvent::ad_inter, data);
    EXPECT_EQ(*FirebaseEvent("ad_inter_loaded")->Find("ad_first"), Value(std::string("FALSE")));
    EXPECT_EQ(*FirebaseEvent("ad_inter_loaded")->Find("internet_status"),
              Value(std::string("FALSE")));
    // The flag is stored per full event name, with "is_first_time" appended without a separator.
    // Another action of the same advert kind thus has its own first time.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("ad_inter_loadedis_first_time"), 1);
}

// Some networks get an event of their own plus the shared ad_impression, Admob gets just its own,
// and Unity just the shared one. The reported platform label may differ in spelling from the name
// passed in, as AppLovin becomes Applovin.
TEST_F(VornAnalyticsTest, PaidImpressionsAreLoggedPerNetworkAndCopiedAsRevenue) {
    struct Case {
        std::string network;
        std::vector<std::string> events;
        std::string label;
    };
    const Case cases[] = {{"AppLovin", {"ad_impression_max", "ad_impression"}, "Applovin"},
                          {"Admob", {"ad_impression_admob"}, "Admob"},
                          {"IronSource", {"ad_impression_iron", "ad_impression"}, "ironSource"},
                          {"Unity", {"ad_impression"}, ""}};
    for (const Case& c : cases) {
        trace.records.clear();
        analytics_->LogAdImpression(c.network, "Interstitial", "source-x", "unit-9", 0.002, 12345,
                                    "USD");
        EXPECT_EQ(FirebaseEvents(), c.events) << c.network;
        // Where two events are sent, both must carry the same six parameters, with value as a
        // double and not text.
        for (const auto& r : trace.Of("analytics")) {
            EXPECT_EQ(ParamNames(r),
                      (std::vector<std::string>{"ad_platform", "ad_source", "ad_unit_name",
                                                "ad_format", "value", "currency"}));
            EXPECT_EQ(*r.Find("ad_platform"), Value(c.label));
            EXPECT_EQ(*r.Find("value"), Value(0.002));
        }
        auto revenue = AdjustEvents();
        // Exactly one revenue record even when Firebase got two events. A copy per event would
        // report the 0.002 twice.
        ASSERT_EQ(revenue.size(), 1u);
        EXPECT_EQ(*revenue[0].Find("event_token"), Value(std::string("ap0001")));
        EXPECT_EQ(*revenue[0].Find("revenue"), Value(0.002));
        EXPECT_EQ(*revenue[0].Find("currency"), Value(std::string("USD")));
    }
    // The log is not cleared in the loop, so the AppLovin line is still there. It prints a
    // microvalue that the Firebase parameters leave out: 0.002 times 1,000,000 is 2000.
    EXPECT_TRUE(
        log.Has("[<color=yellow>ad_impression_max</color>] <color=white>ad_platform: Applovin; "
                "ad_source: source-x; "
                "ad_unit_name: unit-9; ad_format: Interstitial; value: 0.002; microvalue: 2000; "
                "currency: USD</color>"));
}

// Day and session are compared with the last stored value. The first calls send day_0 and
// session_0, so 0 counts as growth on an empty store; the repeated day call adds nothing, leaving
// two records from three calls.
TEST_F(VornAnalyticsTest, DayAndSessionPropertiesAreSentOnlyWhenTheyGrow) {
    analytics_->SetPropertyDay();
    analytics_->SetPropertySession();
    analytics_->SetPropertyDay();
    auto props = trace.Of("user_property");
    ASSERT_EQ(props.size(), 2u);
    EXPECT_EQ(*props[0].Find("name"), Value(std::string("day_count")));
    EXPECT_EQ(*props[0].Find("value"), Value(std::string("day_0")));
    EXPECT_EQ(*props[1].Find("name"), Value(std::string("session_count")));
    EXPECT_EQ(*props[1].Find("value"), Value(std::string("session_0")));
    analytics_->SetPropertyLevel(7);
    analytics_->SetPropertyMode(LevelTrackingMode::Hard);
    // The earlier result is a snapshot, so the trace is queried again to see the level and mode
    // properties added after it.
    props = trace.Of("user_property");
    ASSERT_EQ(props.size(), 4u);
    EXPECT_EQ(*props[2].Find("value"), Value(std::string("level_7")));
    EXPECT_EQ(*props[3].Find("name"), Value(std::string("up_mode")));
    EXPECT_EQ(*props[3].Find("value"), Value(std::string("Hard")));
}

}  // namespace
