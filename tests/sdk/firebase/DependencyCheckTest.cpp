/*
 * Follows the dependency check from the profile to its effects on the app and on the modules built
 * on it. The check returns a pending future that a later frame completes, and a status other than
 * Available then makes each module tried here refuse to start. Other tests cover the lifetime of
 * the single App and the masking of its key in the trace.
 */
#include <gtest/gtest.h>

#include <optional>

#include "FirebaseFixture.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/Messaging.h"
#include "sdk/firebase/RemoteConfig.h"
#include "tests/support/LogCapture.h"

namespace {

using sdk::firebase::App;
using sdk::firebase::DependencyStatus;
using sdk::firebase::FutureStatus;
using sdk::firebase::InitResult;

class DependencyCheckTest : public vorn::testing::FirebaseTest {};

TEST_F(DependencyCheckTest, AnswersFromTheFrameAfterTheProfileLatency) {
    Profile(R"({"dependencies": {"status": "Available", "latency": 0.5}})");
    App& app = MakeApp();
    // Stays empty until the callback runs, which tells "not heard yet" from any status.
    std::optional<DependencyStatus> heard;
    auto check = app.CheckAndFixDependenciesAsync();
    check.OnCompletion([&](const auto& done) { heard = *done.result(); });
    EXPECT_EQ(check.status(), FutureStatus::Pending);
    // 0.45 s and then 0.1 s more make 0.55 s, so the two steps stand on either side of the 0.5 s
    // latency.
    Seconds(0.45);
    EXPECT_FALSE(heard) << "not before the latency";
    Seconds(0.1);
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, DependencyStatus::Available);
    EXPECT_EQ(check.status(), FutureStatus::Complete);
    EXPECT_EQ(check.error(), 0);
}

TEST_F(DependencyCheckTest, MissingDependenciesKeepEveryModuleFromStarting) {
    Profile(R"({"dependencies": {"status": "UnavailableUpdateRequired", "latency": 0}})");
    App& app = MakeApp();
    // Even with a latency of 0 the answer needs one frame, so callers can attach a callback before
    // it comes.
    auto check = app.CheckAndFixDependenciesAsync();
    EXPECT_FALSE(check.result()) << "never completed inside the call";
    Frames(1);
    ASSERT_TRUE(check.result());
    EXPECT_EQ(*check.result(), DependencyStatus::UnavailableUpdateRequired);
    EXPECT_EQ(engine::EnumToString(*check.result()), "UnavailableUpdateRequired");

    vorn::testing::LogCapture log;
    EXPECT_EQ(sdk::firebase::analytics::Initialize(app), InitResult::FailedMissingDependency);
    EXPECT_EQ(sdk::firebase::messaging::Initialize(app, nullptr),
              InitResult::FailedMissingDependency);
    EXPECT_EQ(sdk::firebase::remote_config::RemoteConfig::GetInstance(&app), nullptr);
    // One error for each of the three refused starts above.
    EXPECT_EQ(log.errors.size(), 3u);
    vorn::testing::TraceCapture trace;
    // An event logged without a started module is traced as dropped and leaves no "analytics"
    // entry.
    sdk::firebase::analytics::LogEvent("home_view");
    ASSERT_EQ(trace.Of("analytics_dropped").size(), 1u);
    EXPECT_TRUE(trace.Of("analytics").empty());
}

TEST_F(DependencyCheckTest, OneAppAtATime) {
    App& first = MakeApp();
    EXPECT_EQ(App::GetInstance(), &first);
    {
        vorn::testing::LogCapture log;
        // While the first app lives, Create returns null and logs one error instead of replacing
        // it.
        EXPECT_EQ(App::Create(), nullptr);
        EXPECT_EQ(log.errors.size(), 1u);
    }
    // Destroying the app is what clears GetInstance and lets Create succeed again.
    app_.reset();
    EXPECT_EQ(App::GetInstance(), nullptr);
    EXPECT_NE(App::Create(), nullptr) << "a new app once the first has gone";
}

TEST_F(DependencyCheckTest, ApiKeyIsTracedMaskedOnly) {
    // Opened before Create, which is the call that writes the "firebase" entry.
    vorn::testing::TraceCapture trace;
    sdk::firebase::AppOptions options;
    options.api_key = "AIzaSyD-secret-key-123";
    app_ = App::Create(options);
    ASSERT_EQ(trace.Of("firebase").size(), 1u);
    EXPECT_EQ(trace.AllText().find("secret"), std::string::npos) << trace.AllText();
    // The first two characters of the key may show, followed by asterisks.
    EXPECT_NE(trace.AllText().find("AI*"), std::string::npos);
}

}  // namespace
