/*
 * Pins down what the analytics API accepts before anything is sent. Each test initialises
 * analytics on a fresh app, logs events or user properties, and compares three views of the
 * result: trace records, captured warnings and the service's queue. A bad event name drops the
 * whole event, while a bad parameter drops only itself. Captures are created before the calls they
 * observe.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FirebaseFixture.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/AnalyticsService.h"
#include "tests/support/LogCapture.h"

namespace {

namespace analytics = sdk::firebase::analytics;
using analytics::Parameter;
using engine::trace::Value;

class AnalyticsEventsTest : public vorn::testing::FirebaseTest {
  protected:
    void SetUp() override {
        FirebaseTest::SetUp();
        ASSERT_EQ(analytics::Initialize(MakeApp()), sdk::firebase::InitResult::Success);
    }
    // Looks the service up on the current app each time, so it must not be used on an app where
    // analytics was never initialised.
    sdk::firebase::EventQueue& queue() {
        return app_->Find<analytics::AnalyticsService>()->queue();
    }
};

TEST_F(AnalyticsEventsTest, TraceCarriesTheNameAndTypedParameters) {
    vorn::testing::TraceCapture trace;
    // The parameters cover text, a plain int, an integer too large for 32 bits and a fraction. The
    // one called "name" collides with the field that holds the event's own name, so it is traced
    // as "param.name".
    analytics::LogEvent("level_start",
                        {Parameter("level_name", "level_3"), Parameter("level_id", 3),
                         Parameter("big", std::int64_t{1} << 40), Parameter("revenue", 0.25),
                         Parameter("name", "clash")});
    auto events = trace.Of("analytics");
    ASSERT_EQ(events.size(), 1u);
    const auto& r = events[0];
    EXPECT_EQ(*r.Find("name"), Value(std::string("level_start")));
    EXPECT_EQ(*r.Find("level_name"), Value(std::string("level_3")));
    // Integers are traced as 64-bit whatever width they were passed in.
    EXPECT_EQ(*r.Find("level_id"), Value(std::int64_t{3}));
    EXPECT_EQ(*r.Find("big"), Value(std::int64_t{1} << 40));
    EXPECT_EQ(*r.Find("revenue"), Value(0.25));
    EXPECT_EQ(*r.Find("param.name"), Value(std::string("clash")))
        << "the event name stays readable";
    // No frame has run, so the event is still waiting in memory.
    EXPECT_EQ(queue().pending(), 1u);
}

TEST_F(AnalyticsEventsTest, ConvenienceFormsLogOneParameterEach) {
    vorn::testing::TraceCapture trace;
    analytics::LogEvent("home_view");
    analytics::LogEvent("setting_language", "value", "French");
    analytics::LogEvent("rate_submit", "rate_star", 5);
    analytics::LogEvent("loading_end", "loading_time", 7.25);
    auto events = trace.Of("analytics");
    ASSERT_EQ(events.size(), 4u);
    // An event without parameters carries just its name field.
    EXPECT_EQ(events[0].fields.size(), 1u);
    EXPECT_EQ(*events[1].Find("value"), Value(std::string("French")));
    EXPECT_EQ(*events[2].Find("rate_star"), Value(std::int64_t{5}));
    EXPECT_EQ(*events[3].Find("loading_time"), Value(7.25));
}

// An event name and whether it should be accepted.
struct NameCase {
    const char* name;
    bool valid;
};

class EventNameTest : public AnalyticsEventsTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(EventNameTest, InvalidNamesAreDroppedWithAWarning) {
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    analytics::LogEvent(GetParam().name, "value", 1);
    // The two outcomes exclude each other: a valid name gives one event that is traced and queued,
    // an invalid one gives one dropped record, one warning and nothing in the queue.
    EXPECT_EQ(trace.Of("analytics").size(), GetParam().valid ? 1u : 0u);
    EXPECT_EQ(trace.Of("analytics_dropped").size(), GetParam().valid ? 0u : 1u);
    EXPECT_EQ(log.warnings.size(), GetParam().valid ? 0u : 1u);
    EXPECT_EQ(queue().pending(), GetParam().valid ? 1u : 0u);
}

// The cases mark the edges: 1 to 40 characters, a letter first, then ASCII letters, digits and
// underscores. The prefixes firebase_, google_ and ga_ are reserved, compared by exact case, so
// "Ga_session" passes.
INSTANTIATE_TEST_SUITE_P(
    Names, EventNameTest,
    ::testing::Values(NameCase{"campaign_level_complete_20", true}, NameCase{"a", true},
                      NameCase{"abcdefghij_abcdefghij_abcdefghij_abcdefg", true},    // 40
                      NameCase{"abcdefghij_abcdefghij_abcdefghij_abcdefgh", false},  // 41
                      NameCase{"", false}, NameCase{"1st_open", false}, NameCase{"_hidden", false},
                      NameCase{"home-view", false}, NameCase{"home view", false},
                      NameCase{"café", false}, NameCase{"firebase_campaign", false},
                      NameCase{"google_x", false}, NameCase{"ga_session", false},
                      NameCase{"Ga_session", true}));

TEST_F(AnalyticsEventsTest, InvalidParametersAreDroppedAndTheEventKept) {
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    const std::string hundred(100, 'x'), tooLong(101, 'x');
    std::string emoji100, emoji101;  // U+1F600 counts two units, as on the platforms
    // Fifty emoji make 100 units but 200 bytes, so a limit counted in bytes would wrongly refuse
    // this text. The extra "x" takes the next one to 101.
    for (int i = 0; i < 50; ++i) emoji100 += "\xF0\x9F\x98\x80";
    emoji101 = emoji100 + "x";
    analytics::LogEvent("check",
                        {Parameter("ok_text", hundred), Parameter("long_text", tooLong),
                         Parameter("ok_emoji", emoji100), Parameter("long_emoji", emoji101),
                         Parameter("ga_reserved", 1), Parameter("9lives", 1), Parameter("", 1),
                         Parameter("not_a_number", std::nan("")), Parameter("kept", 2)});
    auto events = trace.Of("analytics");
    ASSERT_EQ(events.size(), 1u);
    std::vector<std::string> keys;
    for (const auto& [k, v] : events[0].fields) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"name", "ok_text", "ok_emoji", "kept"}));
    // One warning per dropped parameter: the long text, the long emoji text, the reserved prefix,
    // the leading digit, the empty name and the NaN. The survivors keep the order they were passed
    // in.
    EXPECT_EQ(log.warnings.size(), 6u);
    EXPECT_NE(log.warnings[0].find("\"long_text\""), std::string::npos) << log.warnings[0];
}

TEST_F(AnalyticsEventsTest, BeyondTwentyFiveParametersTheRestIsDropped) {
    std::vector<std::string> names;
    for (int i = 0; i < 30; ++i) names.push_back("p" + std::to_string(i));
    std::vector<Parameter> params;
    // p0 to p24 fill the 25 slots and p25 to p29 are the five dropped. The repeated p3 comes after
    // the cap is reached and must still take effect.
    for (int i = 0; i < 30; ++i) params.emplace_back(names[i], i);
    params.emplace_back("p3", 333);  // a repeated name replaces the value, taking no slot
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    analytics::LogEvent("many", params);
    auto events = trace.Of("analytics");
    ASSERT_EQ(events.size(), 1u);
    // 25 parameters plus the name field.
    EXPECT_EQ(events[0].fields.size(), 26u);
    EXPECT_EQ(*events[0].Find("p24"), Value(std::int64_t{24}));
    EXPECT_EQ(events[0].Find("p25"), nullptr);
    EXPECT_EQ(*events[0].Find("p3"), Value(std::int64_t{333}));
    // The overflow is reported once with a count, not once per parameter.
    ASSERT_EQ(log.warnings.size(), 1u);
    EXPECT_NE(log.warnings[0].find("5 parameters dropped"), std::string::npos) << log.warnings[0];
}

TEST_F(AnalyticsEventsTest, UserPropertiesFollowTheirOwnLimits) {
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    analytics::SetUserProperty("day_count", "day_3");
    // Property names may have 24 characters and values 36, tighter than for events; this call sits
    // on both limits and the next two each go one over.
    analytics::SetUserProperty("abcdefghij_abcdefghij_ab", std::string(36, 'v'));  // 24 and 36
    analytics::SetUserProperty("abcdefghij_abcdefghij_abc", "x");                  // 25
    analytics::SetUserProperty("up_level", std::string(37, 'v'));
    analytics::SetUserProperty("firebase_last", "x");
    analytics::SetUserProperty("day_count", std::nullopt);
    auto set = trace.Of("user_property");
    // The accepted calls are the first value, the one on the limits and the clearing with nullopt,
    // which is traced like a set. The other three give the warnings below.
    ASSERT_EQ(set.size(), 3u);
    EXPECT_EQ(*set[0].Find("name"), Value(std::string("day_count")));
    EXPECT_EQ(*set[0].Find("value"), Value(std::string("day_3")));
    EXPECT_EQ(log.warnings.size(), 3u);
    // What remains is the 24-character property.
    EXPECT_EQ(queue().userProperties().size(), 1u) << "day_count was cleared again";
    EXPECT_TRUE(trace.Of("analytics").empty()) << "properties are no events";
}

TEST_F(AnalyticsEventsTest, LoggedBeforeInitialiseGoesNowhere) {
    // The old app goes first, then a new one is made without calling Initialize on it.
    app_.reset();
    MakeApp();  // no analytics on this one
    vorn::testing::TraceCapture trace;
    vorn::testing::LogCapture log;
    analytics::LogEvent("home_view");
    analytics::SetUserProperty("day_count", "day_1");
    // The lost event leaves a dropped record; the lost property leaves no user_property record,
    // but each call warns.
    EXPECT_EQ(trace.Of("analytics_dropped").size(), 1u);
    EXPECT_TRUE(trace.Of("user_property").empty());
    EXPECT_EQ(log.warnings.size(), 2u);
}

}  // namespace
