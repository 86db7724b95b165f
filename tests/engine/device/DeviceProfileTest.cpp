/*
 * Reads device profiles from shipped files, inline JSON and temporary files, and checks both the
 * resulting values and what is logged on the way. The parser does not fail outright: a wrong value
 * costs only that field, while text that is not a JSON object gives a whole default profile.
 * LogCapture has to be created before the parse it watches, because it collects only what is
 * logged during its own life.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "LogCapture.h"
#include "engine/device/DeviceProfile.h"

namespace {

using engine::DeviceProfile;
using engine::LoadDeviceProfile;
using engine::ParseDeviceProfile;
using engine::SystemLanguage;

// What one file under assets/devices must read as; file is both the file name without its
// extension and the name expected inside the profile.
struct Shipped {
    const char* file;
    int width, height;
    float dpi;
    SystemLanguage language;
    bool network, grants;
    const char* launchUrl;
};

class ShippedProfileTest : public ::testing::TestWithParam<Shipped> {};

TEST_P(ShippedProfileTest, ReadsWithoutComplaint) {
    const Shipped& s = GetParam();
    LogCapture log;
    DeviceProfile p = LoadDeviceProfile(std::string("assets/devices/") + s.file + ".json");
    // Unknown keys are reported as well as bad values, so a misspelled key in a shipped file fails
    // here too.
    EXPECT_TRUE(log.lines.empty()) << log.All();
    EXPECT_EQ(p.name, s.file);
    EXPECT_EQ(p.screenWidth, s.width);
    EXPECT_EQ(p.screenHeight, s.height);
    EXPECT_FLOAT_EQ(p.dpi, s.dpi);
    EXPECT_EQ(p.language, s.language);
    EXPECT_EQ(p.platform, "Android");
    EXPECT_EQ(p.network, s.network);
    EXPECT_EQ(p.grantsNotificationPermission, s.grants);
    EXPECT_EQ(p.launchUrl, s.launchUrl);
    EXPECT_FALSE(p.androidId.empty());
    // The far edge is offset plus size, so an inset safe area must have been shrunk by its offset
    // to stay on the screen.
    EXPECT_LE(p.safeArea.x + p.safeArea.width, p.screenWidth);
    EXPECT_LE(p.safeArea.y + p.safeArea.height, p.screenHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Devices, ShippedProfileTest,
    ::testing::Values(Shipped{"phone", 1080, 2400, 480, SystemLanguage::English, true, true, ""},
                      Shipped{"tablet", 2048, 2732, 264, SystemLanguage::French, true, false, ""},
                      Shipped{"phone-nodpi", 720, 1600, 0, SystemLanguage::Arabic, true, true, ""},
                      Shipped{"phone-zh-hans", 1080, 2340, 440, SystemLanguage::ChineseSimplified,
                              true, true, "vorn://level/3"},
                      Shipped{"phone-offline", 1080, 2400, 480, SystemLanguage::English, false,
                              false, ""}),
    [](const auto& info) {
        std::string name = info.param.file;
        // GoogleTest allows only letters, digits and underscores in these names, so
        // "phone-zh-hans" becomes "phonezhhans".
        std::erase(name, '-');
        return name;
    });

TEST(DeviceProfile, LanguageByNumberOrName) {
    EXPECT_EQ(ParseDeviceProfile(R"({"language": 41})", "t").language,
              SystemLanguage::ChineseTraditional);
    EXPECT_EQ(ParseDeviceProfile(R"({"language": "Vietnamese"})", "t").language,
              SystemLanguage::Vietnamese);
    // The name must map to the same numbering that the numeric form uses, hence the check on the
    // raw number.
    EXPECT_EQ(static_cast<int>(ParseDeviceProfile(R"({"language": "Turkish"})", "t").language), 37);
}

TEST(DeviceProfile, SafeAreaDefaultsToTheWholeScreen) {
    DeviceProfile p = ParseDeviceProfile(R"({"screenWidth": 800, "screenHeight": 1280})", "t");
    // The default follows the width and height just read, not those of a default profile.
    EXPECT_EQ(p.safeArea, (engine::Rect{0, 0, 800, 1280}));
}

// One faulty profile: the JSON, the pointer its message must carry, and the test that the field
// fell back.
struct BadValue {
    const char* name;
    const char* json;
    const char* pointer;
    // A predicate rather than a value, because each row looks at a different field and the
    // defaults are not repeated here.
    std::function<bool(const DeviceProfile& read, const DeviceProfile& defaults)> keptDefault;
};

class BadValueTest : public ::testing::TestWithParam<BadValue> {};

// Each wrong value is named by its pointer and keeps its default; the good ones still count.
TEST_P(BadValueTest, ReportsThePointerAndKeepsTheRest) {
    LogCapture log;
    DeviceProfile p = ParseDeviceProfile(GetParam().json, "devices/bad.json");
    // Exactly one message means that the valid neighbour drew no complaint. It has to be an
    // ASSERT, as the next check reads the first line.
    ASSERT_EQ(log.lines.size(), 1u) << log.All();
    // The colon after the pointer makes the match exact: "/safeArea:" is not found in a message
    // about "/safeArea/height".
    EXPECT_NE(log.lines[0].find(std::string("devices/bad.json: ") + GetParam().pointer + ":"),
              std::string::npos)
        << log.lines[0];
    EXPECT_TRUE(GetParam().keptDefault(p, DeviceProfile{}));
    // Every row must therefore carry androidSdkLevel 30 beside its fault.
    EXPECT_EQ(p.androidSdkLevel, 30) << "the valid value next to the bad one is read";
}

bool SameWidth(const DeviceProfile& a, const DeviceProfile& b) {
    return a.screenWidth == b.screenWidth;
}
bool SameDpi(const DeviceProfile& a, const DeviceProfile& b) {
    return a.dpi == b.dpi;
}
bool SameLanguage(const DeviceProfile& a, const DeviceProfile& b) {
    return a.language == b.language;
}
// Leaves the defaults aside: the fallback is the whole screen of this profile. The rows that use
// it set a width of 640 and leave the height to its default, so the height is taken from the
// profile read.
bool WholeScreen(const DeviceProfile& a, const DeviceProfile&) {
    return a.safeArea == engine::Rect{0, 0, 640, static_cast<float>(a.screenHeight)};
}

INSTANTIATE_TEST_SUITE_P(
    Values, BadValueTest,
    ::testing::Values(
        BadValue{"WidthText", R"({"screenWidth": "wide", "androidSdkLevel": 30})", "/screenWidth",
                 SameWidth},
        BadValue{"WidthFraction", R"({"screenWidth": 10.5, "androidSdkLevel": 30})", "/screenWidth",
                 SameWidth},
        BadValue{"NegativeDpi", R"({"dpi": -1, "androidSdkLevel": 30})", "/dpi", SameDpi},
        BadValue{"LanguageNumber", R"({"language": 99, "androidSdkLevel": 30})", "/language",
                 SameLanguage},
        BadValue{"LanguageName", R"({"language": "english", "androidSdkLevel": 30})", "/language",
                 SameLanguage},
        BadValue{"Permission", R"({"notificationPermission": "maybe", "androidSdkLevel": 30})",
                 "/notificationPermission",
                 [](const DeviceProfile& a, const DeviceProfile& b) {
                     return a.grantsNotificationPermission == b.grantsNotificationPermission;
                 }},
        BadValue{
            "Network", R"({"network": "yes", "androidSdkLevel": 30})", "/network",
            [](const DeviceProfile& a, const DeviceProfile& b) { return a.network == b.network; }},
        BadValue{"EmptyPlatform", R"({"platform": "", "androidSdkLevel": 30})", "/platform",
                 [](const DeviceProfile& a, const DeviceProfile& b) {
                     return a.platform == b.platform;
                 }},
        BadValue{"SafeAreaField",
                 R"({"screenWidth": 640, "safeArea": {"x": 0, "y": 0, "width": 640},
                                      "androidSdkLevel": 30})",
                 "/safeArea/height", WholeScreen},
        BadValue{"SafeAreaOutside",
                 R"({"screenWidth": 640, "safeArea": {"x": 10, "y": 0, "width": 640,
                                        "height": 100}, "androidSdkLevel": 30})",
                 "/safeArea", WholeScreen},
        BadValue{"UnknownKey", R"({"dpl": 300, "androidSdkLevel": 30})", "/dpl", SameDpi}),
    [](const auto& info) { return std::string(info.param.name); });

// Gives each test a directory of its own for real files, made before the test and removed with its
// contents afterwards.
class ProfileFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The test's name is part of the path, so the tests of this fixture do not overwrite each
        // other's device.json.
        dir_ = std::filesystem::temp_directory_path() /
               ("vorn-device-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // Returns the path to hand to the loader. A second call in the same test replaces the first
    // file, as the name is fixed.
    std::string Write(const std::string& text) {
        auto path = (dir_ / "device.json").string();
        // The stream is a temporary that closes at the end of the statement, so the text is
        // written out before the loader opens the file.
        std::ofstream(path) << text;
        return path;
    }
    std::filesystem::path dir_;
};

TEST_F(ProfileFileTest, MalformedFileGivesDefaultsAndNamesTheFile) {
    std::string path = Write("{ \"dpi\": 300,\n  \"screenWidth\": }");
    LogCapture log;
    DeviceProfile p = LoadDeviceProfile(path);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path + ": not valid JSON"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("line 2"), std::string::npos) << log.lines[0];
    DeviceProfile defaults;
    EXPECT_FLOAT_EQ(p.dpi, defaults.dpi);
    EXPECT_EQ(p.screenWidth, defaults.screenWidth);
}

TEST_F(ProfileFileTest, NonObjectAndMissingFilesGiveDefaults) {
    LogCapture log;
    EXPECT_EQ(LoadDeviceProfile(Write("[1, 2]")).screenWidth, DeviceProfile{}.screenWidth);
    // The directory exists but this file was never written, so only the read itself can fail.
    std::string missing = (dir_ / "nope.json").string();
    EXPECT_EQ(LoadDeviceProfile(missing).language, SystemLanguage::English);
    // Both loads share one capture, so the messages stand in the order of the calls.
    ASSERT_EQ(log.lines.size(), 2u);
    EXPECT_NE(log.lines[0].find("expected a JSON object"), std::string::npos);
    EXPECT_NE(log.lines[1].find(missing + ": cannot read"), std::string::npos);
}

}  // namespace
