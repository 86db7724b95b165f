/*
 * Checks how LoadBehaviour turns a JSON profile into a Behaviour. Good profiles are read field by
 * field. A bad one must log an error naming the file and the JSON pointer of the field, and must
 * still return a usable Behaviour made of defaults. A LogCapture opened before the load collects
 * those errors.
 */
#include <gtest/gtest.h>

#include <string>

#include "sdk/firebase/Behaviour.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace {

using sdk::firebase::Behaviour;
using sdk::firebase::DependencyStatus;
using sdk::firebase::FetchOutcome;

TEST(FirebaseBehaviour, ShippedProfileLoadsCleanly) {
    vorn::testing::LogCapture log;
    Behaviour b = sdk::firebase::LoadBehaviour(VORN_SOURCE_DIR "/assets/sdk/firebase.json");
    EXPECT_TRUE(log.errors.empty()) << log.OnlyError();
    EXPECT_EQ(b.dependencies.status, DependencyStatus::Available);
    EXPECT_EQ(b.remoteConfig.outcome, FetchOutcome::Success);
}

TEST(FirebaseBehaviour, StepsReadByName) {
    vorn::testing::TempFolder folder("firebase-behaviour");
    // The two enums are spelled differently in a profile: the status as its enumerator, the
    // outcome in lower case.
    Behaviour b = sdk::firebase::LoadBehaviour(folder.Write(
        "f.json",
        R"({"dependencies": {"status": "UnavailableMissing"}, "remoteConfig": {"outcome": "throttled"}})"));
    EXPECT_EQ(b.dependencies.status, DependencyStatus::UnavailableMissing);
    EXPECT_EQ(b.remoteConfig.outcome, FetchOutcome::Throttled);
}

struct Wrong {
    // The whole profile text, with one field out of its range or set.
    const char* text;
    const char* pointer;
};

class WrongBehaviourTest : public ::testing::TestWithParam<Wrong> {};

TEST_P(WrongBehaviourTest, IsNamedByItsPointerAndTheDefaultsRun) {
    vorn::testing::TempFolder folder("firebase-behaviour");
    const std::string path = folder.Write("f.json", GetParam().text);
    // Has to exist before the load, because the errors are logged during it.
    vorn::testing::LogCapture log;
    Behaviour b = sdk::firebase::LoadBehaviour(path);
    // Fatal, so that errors[0] below is not read from an empty list.
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors[0].find(path + " at " + GetParam().pointer), std::string::npos)
        << log.errors[0];
    EXPECT_EQ(b.dependencies.status, DependencyStatus::Available);
    EXPECT_EQ(b.remoteConfig.outcome, FetchOutcome::Success);
    // 20 is the default batch size; the profiles that set 0 or 2.5 must not leave their value
    // behind.
    EXPECT_EQ(b.analytics.batchSize, 20);
}

// The bounds these cases pin: a batch size is a whole number above 0, a failure rate of 1.5 is too
// high, a latency may not be negative and a request timeout may not be 0.
INSTANTIATE_TEST_SUITE_P(
    Profiles, WrongBehaviourTest,
    ::testing::Values(
        Wrong{R"({"remoteConfig": {"outcome": "sometimes"}})", "/remoteConfig/outcome"},
        Wrong{R"({"dependencies": {"status": "Broken"}})", "/dependencies/status"},
        Wrong{R"({"analytics": {"batchSize": 0}})", "/analytics/batchSize"},
        Wrong{R"({"analytics": {"batchSize": 2.5}})", "/analytics/batchSize"},
        Wrong{R"({"remoteConfig": {"failureRate": 1.5}})", "/remoteConfig/failureRate"},
        Wrong{R"({"messaging": {"tokenLatency": -2}})", "/messaging/tokenLatency"},
        Wrong{R"({"analytics": {"requestTimeout": 0}})", "/analytics/requestTimeout"}));

}  // namespace
