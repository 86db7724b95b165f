/*
 * Tests Remote Config from fetch to getter against the local backend. Fetch brings values from the
 * server, Activate makes them visible, and the getters fall back to the defaults for keys that the
 * server left out. Each step completes a future from a later frame. Waits that involve a real
 * request go through Settle, while pure latencies are stepped on the virtual clock. Requests are
 * counted in the trace to show when the server was not asked at all.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FirebaseFixture.h"
#include "sdk/firebase/RemoteConfig.h"
#include "sdk/firebase/RemoteValue.h"
#include "tests/support/LogCapture.h"

namespace {

namespace rc = sdk::firebase::remote_config;
using rc::FetchFailureReason;
using rc::LastFetchStatus;
using rc::ValueSource;
using sdk::firebase::FutureStatus;

class RemoteConfigTest : public vorn::testing::FirebaseTest {
  protected:
    // Every test here calls this first. It applies the profile before it makes the app, then sets
    // defaults whose greeting "hi" differs from the server's "hello", so that a value shows where
    // it came from.
    void Use(const std::string& profile) {
        Profile(profile);
        config_ = rc::RemoteConfig::GetInstance(&MakeApp());
        ASSERT_NE(config_, nullptr);
        config_->SetDefaults({{"greeting", "hi"}, {"max_retry_load_ad", "2"}});
        // Both are in milliseconds: a 2 s fetch timeout and a minimum fetch interval of 0, which
        // lets a fetch without an expiration ask the server again.
        config_->SetConfigSettings({2000, 0});
    }
    // Overwrites the file the running backend was given in SetUp. Call it before the fetch that
    // should see the entries; no restart is needed.
    void ServeEntries(const std::string& entries) {
        folder_.Write("remote_config.json", "{\"entries\": " + entries + "}");
    }
    // Fetches and waits (real time allowed for the request) until it completes.
    sdk::firebase::Future<void> FetchNow(std::uint64_t cacheExpiration = 0) {
        // An expiration of 0 seconds accepts no cached values, so the server is asked unless a
        // throttle holds.
        auto f = config_->Fetch(cacheExpiration);
        EXPECT_TRUE(Settle([&] { return f.status() == FutureStatus::Complete; }));
        return f;
    }
    // Counts from the moment the capture was opened, so open it after any fetch that should not
    // count.
    std::size_t Requests(const vorn::testing::TraceCapture& trace) const {
        return trace.Of("web").size();
    }

    // Null until Use has run.
    rc::RemoteConfig* config_ = nullptr;
};

TEST_F(RemoteConfigTest, FetchedValuesApplyOnlyOnceActivated) {
    Use(R"({"remoteConfig": {"latency": 0.2}})");
    ServeEntries(R"({"greeting": "hello", "interval_between_interstitial": "45"})");
    rc::ValueInfo info;
    EXPECT_EQ(config_->GetString("greeting", &info), "hi");
    EXPECT_EQ(info.source, ValueSource::DefaultValue);
    EXPECT_EQ(config_->GetInfo().last_fetch_status, LastFetchStatus::Pending) << "no fetch yet";

    auto fetched = FetchNow();
    EXPECT_EQ(fetched.error(), 0);
    EXPECT_EQ(config_->GetInfo().last_fetch_status, LastFetchStatus::Success);
    EXPECT_GT(config_->GetInfo().fetch_time, 0u);
    EXPECT_EQ(config_->GetString("greeting"), "hi") << "fetched, not yet active";

    // Empty means the callback has not run, which a plain bool could not tell from an activation
    // that returned false.
    std::optional<bool> activated;
    config_->Activate().OnCompletion([&](const auto& f) { activated = *f.result(); });
    EXPECT_FALSE(activated);
    Frames(1);
    ASSERT_TRUE(activated);
    EXPECT_TRUE(*activated);
    EXPECT_EQ(config_->GetString("greeting", &info), "hello");
    EXPECT_EQ(info.source, ValueSource::RemoteValue);
    EXPECT_EQ(config_->GetLong("interval_between_interstitial"), 45);
    EXPECT_EQ(config_->GetLong("max_retry_load_ad", &info), 2)
        << "keys the server leaves out keep their default";
    EXPECT_EQ(info.source, ValueSource::DefaultValue);

    // Cleared so that the true of the first activation cannot stand in for the second answer.
    activated.reset();
    config_->Activate().OnCompletion([&](const auto& f) { activated = *f.result(); });
    Frames(1);
    EXPECT_EQ(activated, false) << "nothing new to activate";
}

// One way for a fetch to fail, with the reason and error code it must report.
struct Outcome {
    const char* name;
    const char* profile;
    FetchFailureReason reason;
    int error;
};

// Takes WithParamInterface and not TestWithParam, because RemoteConfigTest already brings in
// ::testing::Test and a second copy of that base would be ambiguous.
class FetchFailureTest : public RemoteConfigTest, public ::testing::WithParamInterface<Outcome> {};

TEST_P(FetchFailureTest, FailsWithTheReasonAndKeepsTheDefaults) {
    Use(GetParam().profile);
    // Opened after Use, so the single warning expected below is the one from the fetch.
    vorn::testing::LogCapture log;
    auto f = FetchNow();
    EXPECT_EQ(f.error(), GetParam().error);
    EXPECT_FALSE(f.error_message().empty());
    const rc::ConfigInfo info = config_->GetInfo();
    EXPECT_EQ(info.last_fetch_status, LastFetchStatus::Failure);
    EXPECT_EQ(info.last_fetch_failure_reason, GetParam().reason);
    // No fetch has succeeded yet, so there is no time to report.
    EXPECT_EQ(info.fetch_time, 0u);
    EXPECT_EQ(log.warnings.size(), 1u);
    std::optional<bool> activated;
    config_->Activate().OnCompletion([&](const auto& done) { activated = *done.result(); });
    Frames(1);
    // A failed fetch leaves nothing to activate: the future completes, but with false.
    EXPECT_EQ(activated, false);
    EXPECT_EQ(config_->GetString("greeting"), "hi");
}

// The first two cases set the outcome outright, and a failure rate of 1 makes failure certain. The
// last sends a real request to a local port where no server is expected, so a refused connection
// must map to the same error as a failing server.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, FetchFailureTest,
    ::testing::Values(Outcome{"ServerFails", R"({"remoteConfig": {"outcome": "failure"}})",
                              FetchFailureReason::Error, rc::kFetchErrorFailure},
                      Outcome{"Throttled", R"({"remoteConfig": {"outcome": "throttled"}})",
                              FetchFailureReason::Throttled, rc::kFetchErrorThrottled},
                      Outcome{"CertainFailureRate", R"({"remoteConfig": {"failureRate": 1}})",
                              FetchFailureReason::Error, rc::kFetchErrorFailure},
                      Outcome{
                          "NoServerThere",
                          R"({"remoteConfig": {"endpoint": "http://127.0.0.1:9/remote-config"}})",
                          FetchFailureReason::Error, rc::kFetchErrorFailure}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RemoteConfigTest, AnswerThatIsNoDocumentFailsTheFetch) {
    const std::string probe = base_ + std::string(sdk::backend::kProbeRoute);  // 204, no body
    // The raw strings end and start inside the JSON quotes, so the probe address becomes the value
    // of "endpoint".
    Use(R"({"remoteConfig": {"endpoint": ")" + probe + R"("}})");
    vorn::testing::LogCapture log;
    auto f = FetchNow();
    EXPECT_EQ(f.error(), rc::kFetchErrorFailure);
    // The message must name the address as well as the problem.
    EXPECT_NE(f.error_message().find(probe + ": not valid JSON"), std::string::npos)
        << f.error_message();
    EXPECT_EQ(config_->GetInfo().last_fetch_failure_reason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigTest, ThrottledFetchBlocksLaterOnesUntilItsEnd) {
    Use(R"({"remoteConfig": {"outcome": "throttled", "throttleSeconds": 60, "latency": 0.1}})");
    vorn::testing::LogCapture log;
    const auto start = app_->NowMillis();
    FetchNow();
    const auto end = config_->GetInfo().throttled_end_time;
    // In milliseconds: 60 s of throttling counted from the failure, which comes 0.1 s of latency
    // after the start, gives 60100. The tolerance of 100 leaves room for whole frames.
    EXPECT_NEAR(static_cast<double>(end - start), 60100.0, 100.0);
    // Opened after the throttled fetch, so only a request by the second one would count.
    vorn::testing::TraceCapture trace;
    auto again = config_->Fetch(0);
    Frames(1);
    EXPECT_EQ(again.error(), rc::kFetchErrorThrottled) << "failed at once, without asking";
    EXPECT_EQ(Requests(trace), 0u);
}

TEST_F(RemoteConfigTest, CacheExpirationDecidesWhetherTheServerIsAsked) {
    Use("{}");
    FetchNow();
    vorn::testing::TraceCapture trace;
    const auto fetchedAt = config_->GetInfo().fetch_time;
    // Makes the fetched values 2 s old, between the two expirations tried next: 3600 s accepts
    // them, 1 s does not.
    Seconds(2);
    EXPECT_EQ(FetchNow(3600).error(), 0);
    EXPECT_EQ(Requests(trace), 0u) << "fresh enough";
    // Answering from the cache counts as success but must not make the values look newer.
    EXPECT_EQ(config_->GetInfo().fetch_time, fetchedAt);
    EXPECT_EQ(FetchNow(1).error(), 0);
    EXPECT_EQ(Requests(trace), 1u) << "older than one second";
    EXPECT_GT(config_->GetInfo().fetch_time, fetchedAt);
}

TEST_F(RemoteConfigTest, FetchWithoutExpirationUsesTheMinimumInterval) {
    Use("{}");
    // The interval is an hour in milliseconds, whereas the argument of Fetch is in seconds.
    config_->SetConfigSettings({2000, 3600 * 1000});
    // Passes an expiration of 0, which overrides the interval and fills the cache for the fetch
    // below.
    FetchNow();
    vorn::testing::TraceCapture trace;
    auto f = config_->Fetch();
    // One frame is enough because no request is made.
    Frames(1);
    EXPECT_EQ(f.status(), FutureStatus::Complete);
    EXPECT_EQ(Requests(trace), 0u);
}

TEST_F(RemoteConfigTest, LatencyBeyondTheTimeoutTimesTheFetchOut) {
    Use(R"({"remoteConfig": {"latency": 3}})");
    vorn::testing::LogCapture log;
    vorn::testing::TraceCapture trace;
    auto f = config_->Fetch(0);
    // 1.95 s and then 0.1 s more reach 2.05 s, just past the timeout and well short of the
    // latency.
    Seconds(1.95);
    EXPECT_EQ(f.status(), FutureStatus::Pending);
    Seconds(0.1);
    ASSERT_EQ(f.status(), FutureStatus::Complete) << "at the 2 s time-out, not the 3 s latency";
    EXPECT_NE(f.error_message().find("timed out"), std::string::npos);
    EXPECT_EQ(config_->GetInfo().last_fetch_failure_reason, FetchFailureReason::Error);
    // The latency passes before the request is sent, so a timeout during it leaves the server
    // unasked.
    EXPECT_EQ(Requests(trace), 0u);
}

TEST_F(RemoteConfigTest, SlowServerTimesOutOnWhatIsLeftOfTheTimeout) {
    Use(R"({"remoteConfig": {"latency": 0}})");
    // With no latency to use it up, the request gets the full 150 ms, while the backend holds its
    // answer for a second.
    config_->SetConfigSettings({150, 0});
    backend_.SetRemoteConfigDelay(1.0);
    vorn::testing::LogCapture log;
    auto f = FetchNow();
    // Lifted only after the fetch has completed, so the delay covers the whole request.
    backend_.SetRemoteConfigDelay(0);
    EXPECT_EQ(f.error(), rc::kFetchErrorFailure);
    EXPECT_EQ(config_->GetInfo().last_fetch_failure_reason, FetchFailureReason::Error);
}

TEST_F(RemoteConfigTest, FetchAskedForWhileOneRunsJoinsIt) {
    Use(R"({"remoteConfig": {"latency": 0.5}})");
    vorn::testing::TraceCapture trace;
    int heard = 0;
    auto a = config_->Fetch(0);
    auto b = config_->Fetch(0);
    a.OnCompletion([&](const auto&) { ++heard; });
    b.OnCompletion([&](const auto&) { ++heard; });  // the same future: the later callback is kept
    ASSERT_TRUE(Settle([&] { return b.status() == FutureStatus::Complete; }));
    EXPECT_EQ(a.status(), FutureStatus::Complete);
    // Two callbacks were attached but one ran: a and b share one future, and it keeps a single
    // callback.
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(Requests(trace), 1u);
}

TEST_F(RemoteConfigTest, ActivationTakesTheProfileLatency) {
    Use(R"({"remoteConfig": {"activateLatency": 1.5}})");
    // Needed first, since an activation must have fetched values to apply for "hello" to appear.
    FetchNow();
    auto activation = config_->Activate();
    // 1.4 s and then 0.2 s more stand on either side of the 1.5 s activation latency.
    Seconds(1.4);
    EXPECT_EQ(activation.status(), FutureStatus::Pending);
    Seconds(0.2);
    EXPECT_EQ(activation.status(), FutureStatus::Complete);
    EXPECT_EQ(config_->GetString("greeting"), "hello");
}

// What one text gives in each of the three readings; nullopt means it does not convert.
struct Reading {
    const char* text;
    std::optional<bool> boolean;
    std::optional<std::int64_t> whole;
    std::optional<double> number;
};

class ReadingTest : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadingTest, TextsReadAsThePlatformReadsThem) {
    EXPECT_EQ(rc::ReadBoolean(GetParam().text), GetParam().boolean);
    EXPECT_EQ(rc::ReadLong(GetParam().text), GetParam().whole);
    EXPECT_EQ(rc::ReadDouble(GetParam().text), GetParam().number);
}

// Booleans ignore case, and the empty text is false, yet "45" is no boolean although "1" and "0"
// are. "1.5" is refused as a whole number rather than cut to 1. The twenty nines overflow 64 bits,
// so only the double reading succeeds, rounded to 1e20. Spaces around a number are accepted,
// trailing letters are not.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingTest,
    ::testing::Values(Reading{"True", true, std::nullopt, std::nullopt},
                      Reading{"FALSE", false, std::nullopt, std::nullopt},
                      Reading{"on", true, std::nullopt, std::nullopt},
                      Reading{"", false, std::nullopt, std::nullopt}, Reading{"1", true, 1, 1.0},
                      Reading{"0", false, 0, 0.0}, Reading{"45", std::nullopt, 45, 45.0},
                      Reading{"-7", std::nullopt, -7, -7.0}, Reading{"+7", std::nullopt, 7, 7.0},
                      Reading{"1.5", std::nullopt, std::nullopt, 1.5},
                      Reading{" 2.5e1 ", std::nullopt, std::nullopt, 25.0},
                      Reading{"12abc", std::nullopt, std::nullopt, std::nullopt},
                      Reading{"99999999999999999999", std::nullopt, std::nullopt, 1e20},
                      Reading{"+-1", std::nullopt, std::nullopt, std::nullopt}));

TEST_F(RemoteConfigTest, GettersReportSourceAndConversion) {
    Use("{}");
    config_->SetDefaults({{"flag", "True"}, {"ratio", "1.5"}, {"word", "Adaptive"}});
    rc::ValueInfo info;
    EXPECT_TRUE(config_->GetBoolean("flag", &info));
    EXPECT_EQ(info.source, ValueSource::DefaultValue);
    EXPECT_TRUE(info.conversion_successful);
    EXPECT_DOUBLE_EQ(config_->GetDouble("ratio"), 1.5);
    // "1.5" is no whole number, so the getter returns 0 and only conversion_successful tells that
    // from a real 0.
    EXPECT_EQ(config_->GetLong("ratio", &info), 0);
    EXPECT_FALSE(info.conversion_successful);
    EXPECT_FALSE(config_->GetBoolean("word", &info));
    EXPECT_FALSE(info.conversion_successful);
    EXPECT_EQ(config_->GetLong("unknown", &info), 0);
    // StaticValue marks a key with neither a fetched value nor a default.
    EXPECT_EQ(info.source, ValueSource::StaticValue);
    EXPECT_EQ(config_->GetString("greeting"), "") << "SetDefaults replaced the earlier defaults";
}

}  // namespace
