/*
 * Checks how the common service turns its settings record into the static switches that other code
 * reads. Initialize loads CommonSettingsData, copies the values, applies the production override
 * and logs one line, and it does so once per run. A test therefore has to write its record before
 * that call. A missing record is reported as an error and leaves the defaults in force.
 */
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LineCapture.h"
#include "tests/support/TempAssets.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/VornCommonConst.h"

using namespace VornToolKit;

namespace {

class CommonInitializeTest : public vorn::testing::HeadlessTest {
  protected:
    vorn::testing::TempAssets assets_{"common"};
};

TEST_F(CommonInitializeTest, CopiesTheSettingsAndLogsTheStart) {
    // The values differ from the defaults of 30 seconds and both checks on, so finding them
    // afterwards proves they were copied. EnableProductBuild and the two DisableAll switches are
    // left out on purpose and must stay false.
    assets_.Write(
        "CommonSettingsData",
        R"({"DisableInGameDebug": true, "PolicyLink": "https://p", "TermOfService": "https://t",
        "PackageNameIOS": "ios.pkg", "EnableCheckNetworkReachability": false, "EnableCheckInternetConnection": false,
        "IntervalCheckConnection": 12})");
    // Capture has to begin before Initialize, or the start line would be missed.
    vorn::testing::LineCapture log;
    VornCommon::Initialize();
    EXPECT_FALSE(VornCommonConst::EnableProductBuild);
    EXPECT_FALSE(VornCommonConst::DisableAllDebugLog);
    EXPECT_FALSE(VornCommonConst::DisableAllDebugMode);
    EXPECT_TRUE(VornCommonConst::DisableInGameDebug);
    EXPECT_EQ(VornCommonConst::PolicyLink, "https://p");
    EXPECT_EQ(VornCommonConst::TermOfService, "https://t");
    EXPECT_EQ(VornCommonConst::PackageNameIOS, "ios.pkg");
    EXPECT_FALSE(VornCommonConfig::EnableNetworkReachable);
    EXPECT_FALSE(VornCommonConfig::EnableInternetConnection);
    EXPECT_EQ(VornCommonConfig::IntervalCheckInternetConnection, 12);
    EXPECT_EQ(log.Count("[<color=green>Common</color>] <color=white>Initialize Helper</color>"),
              1u);
    EXPECT_EQ(VornCommon::Instance()->gameObject().name(), "VornCommon");

    // Once per run: a second call reads nothing again.
    assets_.Write("CommonSettingsData", R"({"IntervalCheckConnection": 99})");
    VornCommon::Initialize();
    // Still 12: the rewritten record with 99 was not read.
    EXPECT_EQ(VornCommonConfig::IntervalCheckInternetConnection, 12);
    EXPECT_EQ(log.Count("Initialize Helper"), 1u);
}

TEST_F(CommonInitializeTest, ProductionBuildForcesTheDebugSwitchesAndStaysSilent) {
    // Only the one key is written, so the three debug switches checked below are turned on by the
    // override and not by the record.
    assets_.Write("CommonSettingsData", R"({"EnableProductBuild": true})");
    vorn::testing::LineCapture log;
    VornCommon::Initialize();
    EXPECT_TRUE(VornCommonConst::EnableProductBuild);
    EXPECT_TRUE(VornCommonConst::DisableAllDebugLog);
    EXPECT_TRUE(VornCommonConst::DisableAllDebugMode);
    EXPECT_TRUE(VornCommonConst::DisableInGameDebug);
    // Outside a production build this call logs a result line, so it shows that silence reaches
    // beyond Initialize.
    VornCommon::Instance()->HandleConnectionResult(ConnectionResult::Working);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front().text;
}

TEST_F(CommonInitializeTest, MissingSettingsAreReportedAndDefaultsUsed) {
    vorn::testing::LineCapture log;
    VornCommon::Initialize();
    EXPECT_EQ(log.Count(engine::log::Level::Error, "CommonSettingsData"), 1u);
    EXPECT_TRUE(VornCommonConfig::EnableNetworkReachable);
    EXPECT_TRUE(VornCommonConfig::EnableInternetConnection);
    EXPECT_EQ(VornCommonConfig::IntervalCheckInternetConnection, 30);
    EXPECT_FALSE(VornCommonConst::DisableAllDebugLog);
}

TEST(VornCommonConfig, ProbeBaseUrlGivesTheProbeRoute) {
    // The trailing slash of the base must not be doubled in front of the route, and the list ends
    // up with this single address.
    VornCommonConfig::SetProbeBaseUrl("http://127.0.0.1:4567/");
    EXPECT_EQ(VornCommonConfig::DomainsCheckInternet,
              std::vector<std::string>{"http://127.0.0.1:4567/generate_204"});
}

}  // namespace
