/*
 * Checks which defects in the localization settings record are repaired and which make the loader
 * give up. Load writes a test's JSON into a temporary asset folder, points the resource system at
 * it and returns what LoadLocalizationData makes of it. An unsupported default language number
 * still yields a record, with English in its place, while unreadable text yields nothing and an
 * error line. The asset root outlives a test, so the destructor sets it back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "engine/resources/Resources.h"
#include "toolkit/localization/LocalizationData.h"
#include "toolkit/localization/TextFile.h"

using namespace VornToolKit;
using engine::log::Level;

namespace {

// An asset root holding only Resources/LocalizationData.json with the given text.
class LocalizationDataTest : public ::testing::Test {
protected:
    // One folder per test: ctest runs the tests of this file in parallel processes.
    std::filesystem::path root = std::filesystem::temp_directory_path() /
                                 ("vorn-locdata-" + std::to_string(::getpid()) + "-" +
                                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Emptying the folder first lets a test call this several times, with no record left over from
    // the previous call.
    std::optional<LocalizationData> Load(const char* text) {
        std::filesystem::remove_all(root);
        WriteTextFile(root / "Resources" / "LocalizationData.json", text);
        engine::Resources::SetAssetRoot(root.string());
        return LoadLocalizationData();
    }
    ~LocalizationDataTest() override {
        // The root is moved away before its folder is deleted.
        engine::Resources::SetAssetRoot("assets");
        std::filesystem::remove_all(root);
    }
};

TEST_F(LocalizationDataTest, ReadsLanguagesByNumberOrName) {
    auto byNumber = Load(R"({"defaultLanguage":14,"currentLanguage":22})");
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->defaultLanguage, SupportedLanguages::French);
    // The current language is held as a plain number, here Japanese's 22, not as an enumerator.
    EXPECT_EQ(byNumber->currentLanguage, 22);
    auto byName = Load(R"({"defaultLanguage":"Korean"})");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->defaultLanguage, SupportedLanguages::Korean);
}

TEST_F(LocalizationDataTest, UnsupportedDefaultLanguageBecomesEnglish) {
    loctest::LogCapture log;
    auto data = Load(R"({"defaultLanguage":40})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->defaultLanguage, SupportedLanguages::English);
    EXPECT_TRUE(log.Has(Level::Error, "LocalizationData: /defaultLanguage: 40 is not a supported language"));
}

TEST_F(LocalizationDataTest, BadRecordsAreReportedAndGiveNothing) {
    // The cases are an unknown name, a wrong type, a bad current language, an empty file, cut-off
    // JSON and valid JSON that is no object.
    for (const char* text : {R"({"defaultLanguage":"Klingon"})", R"({"defaultLanguage":true})",
                             R"({"currentLanguage":"x"})", "", "[", "3"}) {
        loctest::LogCapture log;
        EXPECT_FALSE(Load(text)) << text;
        EXPECT_TRUE(log.Has(Level::Error, "LocalizationData")) << text;
    }
}

}  // namespace
