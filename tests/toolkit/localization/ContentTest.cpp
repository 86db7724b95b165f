/*
 * Checks the localization assets that ship with the program rather than the code that reads them.
 * The JSON table must have one normalised row per WordIDs value, and it must equal, byte for byte,
 * what its CSV source converts to. Whoever edits the CSV or adds a text id therefore has to
 * regenerate the JSON. The settings record is loaded through the engine's resources as well.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "TestSupport.h"
#include "engine/resources/Resources.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/CSVLoader.h"
#include "toolkit/localization/LocalizationData.h"
#include "toolkit/localization/TextFile.h"
#include "toolkit/localization/WordIDs.h"

using namespace VornToolKit;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(VORN_SOURCE_DIR) / "assets";

// Ids whose text must exist in every language: 0 to 41 without the six listed, plus 180. So 36
// needs all 14 translations, while 11 needs at most English.
bool IsGeneral(std::int32_t id) {
    return (id <= 41 && id != 11 && id != 12 && id != 15 && id != 19 && id != 20 && id != 21) ||
           id == 180;
}

const std::string& ShippedText() {
    // Read once and shared by the tests. An unreadable file becomes an empty string, which then
    // fails their checks.
    static const std::string text =
        ReadTextFile(kAssets / "Resources" / "LocalizationFile.json").value_or("");
    return text;
}

}  // namespace

TEST(ShippedTable, HasOneNormalisedRowPerTextIdInNumberOrder) {
    loctest::LogCapture log;
    auto table = ParseAppTexts(ShippedText(), "LocalizationFile.json");
    ASSERT_TRUE(table);
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(table->allText.size(), static_cast<std::size_t>(kWordIDsCount));
    for (std::int32_t i = 0; i < kWordIDsCount; ++i) {
        const TranslatedWord& row = table->allText[i];
        ASSERT_EQ(row.enumID, i);
        EXPECT_EQ(row.ID, engine::EnumToString(static_cast<WordIDs>(i)));
        ASSERT_EQ(row.translations.size(), kSupportedLanguages.size()) << row.ID;
        for (std::size_t k = 0; k < kSupportedLanguages.size(); ++k) {
            const Translation& t = row.translations[k];
            EXPECT_EQ(t.language, kSupportedLanguages[k]) << row.ID;
            // Three cases follow: a wanted word must be present, a reserved or none row must be
            // empty, and any other language may be filled or not.
            const bool reservedOrNone = row.ID == "IDNONE" || row.ID.starts_with("IDReserved");
            const bool wanted =
                IsGeneral(i) || (t.language == SupportedLanguages::English && !reservedOrNone);
            if (wanted) {
                EXPECT_FALSE(t.word.empty()) << row.ID << " " << engine::EnumToString(t.language);
            } else if (reservedOrNone) {
                EXPECT_TRUE(t.word.empty()) << row.ID;
            }
        }
    }
}

TEST(ShippedTable, IsCompactUtf8WithoutByteOrderMark) {
    const std::string& text = ShippedText();
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_NE(text.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_EQ(text.substr(0, 12), "{\"allText\":[");
}

TEST(ShippedTable, MatchesItsSpreadsheetSource) {
    loctest::LogCapture log;
    auto csv = CSVLoader::LoadCSV(kAssets / "Localization" / "LocalizationFile.csv");
    ASSERT_TRUE(csv);
    EXPECT_TRUE(log.lines.empty());
    // The shipped JSON is normalised, so the CSV table has to be too before the texts can be
    // equal.
    Normalise(*csv);
    EXPECT_EQ(ToJson(*csv), ShippedText())
        << "regenerate with: vorn-loc to-json assets/Localization/LocalizationFile.csv "
           "assets/Resources/LocalizationFile.json";
}

TEST(ShippedSettings, LocalizationDataDefaultsToEnglish) {
    engine::Resources::SetAssetRoot(kAssets.string());
    loctest::LogCapture log;
    auto data = LoadLocalizationData();
    // The asset root is shared by the whole process. It is put back before the first assertion, so
    // a failure cannot leave the changed root to later tests.
    engine::Resources::SetAssetRoot("assets");
    ASSERT_TRUE(data);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_EQ(data->defaultLanguage, SupportedLanguages::English);
}
