#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/localization/LocalizationData.h"

using namespace VornToolKit;
using engine::log::Level;

TEST(LocalizationData, ReadsLanguagesByNumberOrName) {
    auto byNumber = ParseLocalizationData(R"({"defaultLanguage":14,"currentLanguage":22})", "d");
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->defaultLanguage, SupportedLanguages::French);
    EXPECT_EQ(byNumber->currentLanguage, 22);
    auto byName = ParseLocalizationData(R"({"defaultLanguage":"korean"})", "d");
    ASSERT_TRUE(byName);
    EXPECT_EQ(byName->defaultLanguage, SupportedLanguages::Korean);
}

TEST(LocalizationData, BadFieldsKeepDefaultsAndAreReported) {
    for (const char* text : {R"({"defaultLanguage":40})", R"({"defaultLanguage":"Klingon"})",
                             R"({"defaultLanguage":true})", R"({"currentLanguage":"x"})"}) {
        loctest::LogCapture log;
        auto data = ParseLocalizationData(text, "LocalizationData.json");
        ASSERT_TRUE(data) << text;
        EXPECT_EQ(data->defaultLanguage, SupportedLanguages::English) << text;
        EXPECT_TRUE(log.Has(Level::Error, "LocalizationData.json: /")) << text;
    }
}

TEST(LocalizationData, TextThatIsNoObjectIsNoRecord) {
    for (const char* text : {"", "[", "[]", "3"}) {
        loctest::LogCapture log;
        EXPECT_FALSE(ParseLocalizationData(text, "LocalizationData.json")) << text;
        EXPECT_TRUE(log.Has(Level::Error, "LocalizationData.json")) << text;
    }
}
