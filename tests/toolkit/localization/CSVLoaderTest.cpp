/*
 * Covers the CSV form of the localization table in both directions, then the file functions built
 * on it. Export writes a fixed column per supported language and escapes commas and line breaks,
 * so one text line is one row. Import takes the languages from the header, matches each row's
 * field count against it, and logs what it refuses with file name and line number. Most tests feed
 * text straight to ParseCSV; those using TempDir go through real files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestSupport.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/CSVLoader.h"
#include "toolkit/localization/TextFile.h"

using namespace VornToolKit;
using engine::log::Level;

namespace {

// The literals join into a single line. Its language columns follow the order of
// kSupportedLanguages, which export uses for every row.
constexpr std::string_view kHeader =
    "ID,EnumID,Arabic,Chinese,English,French,German,Indonesian,Italian,Japanese,Korean,Portuguese,"
    "Russian,"
    "Spanish,Turkish,Vietnamese\n";

// Builds a row with an empty entry for each supported language, so tests can set a word by
// position: 2 is English, 3 French, 7 Japanese and 13 Vietnamese.
TranslatedWord FullRow(std::string id, std::int32_t number) {
    auto row = TranslatedWord::ForLanguages(kSupportedLanguages);
    row.ID = std::move(id);
    row.enumID = number;
    return row;
}

const std::string& Word(const TranslatedWord& row, SupportedLanguages language) {
    for (const auto& t : row.translations)
        if (t.language == language) return t.word;
    static const std::string none = "<none>";
    return none;
}

// Gives each test its own directory, named after the test. It is removed before the test as well
// as after, so files left by an aborted run cannot affect the result. The directory itself is not
// created here; saving has to do that.
class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("vorn-loc-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::filesystem::path dir;
};

}  // namespace

TEST(CSVLoader, ExportWritesHeaderThenOneLinePerRowInLanguageOrder) {
    AllAppTexts table;
    table.allText.push_back(FullRow("IDHome", 36));
    table.allText[0].translations[2].word = "Home";  // English
    table.allText[0].translations[13].word = "Trang chủ";
    // Two empty fields for Arabic and Chinese come before Home, and ten for French to Turkish come
    // after it, so empty translations still hold their column.
    EXPECT_EQ(CSVLoader::ConvertToCSV(table),
              std::string(kHeader) + "IDHome,36,,,Home,,,,,,,,,,,Trang chủ\n");
}

TEST(CSVLoader, ExportEscapesAndImportRestoresCommasQuotesAndLineBreaks) {
    // Two texts are tricky. "a/,b" contains the slash-comma that import reads as a comma, so the
    // slash survives only if export replaces the comma itself. The blank line in "1,2,3\n\n4"
    // would end the import if it were written unescaped.
    const std::string texts[] = {
        "Hello, my name is...",
        "Line one\nline two",
        "He said \"hi\", then left",
        "a/,b",
        "1,2,3\n\n4",
        "Tab\tinside",
        "",
    };
    AllAppTexts table;
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        table.allText.push_back(FullRow("ID" + std::to_string(i), static_cast<std::int32_t>(i)));
        table.allText.back().translations[2].word = texts[i];
        // The suffix adds a comma and multibyte text to a second column, so even the empty text is
        // tested beside a filled one.
        table.allText.back().translations[7].word = texts[i] + " 日本語, 語";
    }
    const std::string csv = CSVLoader::ConvertToCSV(table);
    EXPECT_NE(csv.find("Hello{comma} my name is..."), std::string::npos);
    EXPECT_NE(csv.find("Line one{newLine}line two"), std::string::npos);

    loctest::LogCapture log;
    const AllAppTexts back = CSVLoader::ParseCSV(csv, "t.csv");
    EXPECT_TRUE(log.lines.empty());
    // A wrong row count has to stop the test here, because the loop below indexes back by the
    // position in texts.
    ASSERT_EQ(back.allText.size(), std::size(texts));
    for (std::size_t i = 0; i < std::size(texts); ++i) {
        EXPECT_EQ(back.allText[i].enumID, static_cast<std::int32_t>(i));
        EXPECT_EQ(Word(back.allText[i], SupportedLanguages::English), texts[i]);
        EXPECT_EQ(Word(back.allText[i], SupportedLanguages::Japanese), texts[i] + " 日本語, 語");
        EXPECT_EQ(back.allText[i].translations.size(), kSupportedLanguages.size());
    }
}

TEST(CSVLoader, ExportDropsTrailingBlanksAndTurnsCarriageReturnsIntoSpaces) {
    AllAppTexts table;
    table.allText.push_back(FullRow("IDSound", 2));
    // The line break is among the trailing blanks, so trimming has to come before escaping;
    // otherwise a {newLine} would remain at the end.
    table.allText[0].translations[2].word = "Sound \t\n ";
    // Only the carriage return turns into a space. The line feed is escaped and restored, giving
    // "Son \nligne".
    table.allText[0].translations[3].word = "Son\r\nligne";
    const AllAppTexts back = CSVLoader::ParseCSV(CSVLoader::ConvertToCSV(table), "t.csv");
    ASSERT_EQ(back.allText.size(), 1u);
    EXPECT_EQ(Word(back.allText[0], SupportedLanguages::English), "Sound");
    EXPECT_EQ(Word(back.allText[0], SupportedLanguages::French), "Son \nligne");
}

TEST(CSVLoader, ExportKeepsColumnsAlignedForRowsMissingLanguagesOrOutOfOrder) {
    AllAppTexts table;
    // German comes before Arabic and the other twelve languages are missing. Export has to look
    // words up by language, not by position, and write empty fields for the gaps.
    table.allText.push_back({.ID = "IDMusic",
                             .enumID = 3,
                             .translations = {{SupportedLanguages::German, "Musik"},
                                              {SupportedLanguages::Arabic, "موسيقى"}}});
    const AllAppTexts back = CSVLoader::ParseCSV(CSVLoader::ConvertToCSV(table), "t.csv");
    ASSERT_EQ(back.allText.size(), 1u);
    EXPECT_EQ(Word(back.allText[0], SupportedLanguages::German), "Musik");
    EXPECT_EQ(Word(back.allText[0], SupportedLanguages::Arabic), "موسيقى");
    EXPECT_EQ(Word(back.allText[0], SupportedLanguages::Chinese), "");
}

TEST(CSVLoader, SlashCommaIsAnEscapedComma) {
    loctest::LogCapture log;
    // The header names just two languages, and the row gets just those two entries. With /, read
    // as a comma, the row splits into four fields: X, 7, "a,b" and c.
    const AllAppTexts t = CSVLoader::ParseCSV("ID,EnumID,English,French\nX,7,a/,b,c\n", "t.csv");
    EXPECT_TRUE(log.lines.empty());
    ASSERT_EQ(t.allText.size(), 1u);
    const auto& row = t.allText[0];
    EXPECT_EQ(row.ID, "X");
    EXPECT_EQ(row.enumID, 7);
    ASSERT_EQ(row.translations.size(), 2u);
    EXPECT_EQ(row.translations[0].language, SupportedLanguages::English);
    EXPECT_EQ(row.translations[0].word, "a,b");
    EXPECT_EQ(row.translations[1].language, SupportedLanguages::French);
    EXPECT_EQ(row.translations[1].word, "c");
}

TEST(CSVLoader, RowsWithTheWrongFieldCountAreDroppedWithAnErrorTheRestImported) {
    loctest::LogCapture log;
    const AllAppTexts t = CSVLoader::ParseCSV(
        "ID,EnumID,English,French\n"
        "A,1,one,un\n"
        "B,2,Hello, my friend,salut\n"  // unescaped comma: one field too many
        "C,3,three\n"                   // one too few
        "D\n"
        "E,5,five,cinq\n",
        "texts.csv");
    ASSERT_EQ(t.allText.size(), 2u);
    EXPECT_EQ(t.allText[0].ID, "A");
    EXPECT_EQ(t.allText[1].ID, "E");
    EXPECT_EQ(log.Count(Level::Error), 3u);
    EXPECT_TRUE(log.Has(
        Level::Error,
        "texts.csv:3: B Has more translated words than languages if you are using ',' in that line "
        "please replace it with '/,' or '{comma}' Ex: \"Hello, my name is...\" should be: "
        "\"Hello/, "
        "my name is...\""));
    EXPECT_TRUE(log.Has(Level::Error, "texts.csv:4: C Has more translated words"));
    EXPECT_TRUE(log.Has(Level::Error, "texts.csv:5: D Has more translated words"));
}

// Language names match in any letter case. The Klingon column yields no translation but still
// counts as a field, so Accueil is read as French and not shifted into the place of nuqDaq.
TEST(CSVLoader, UnsupportedLanguageColumnIsSkippedAndLaterColumnsKeepTheirPlace) {
    loctest::LogCapture log;
    const AllAppTexts t = CSVLoader::ParseCSV(
        "ID,EnumID,english,Klingon,FRENCH\nIDHome,36,Home,nuqDaq,Accueil\n", "t.csv");
    EXPECT_TRUE(log.Has(Level::Error,
                        "t.csv:1: Klingon is not a supported language. Check the spelling or add "
                        "it inside Settings Window"));
    ASSERT_EQ(t.allText.size(), 1u);
    const auto& row = t.allText[0];
    ASSERT_EQ(row.translations.size(), 2u);
    EXPECT_EQ(Word(row, SupportedLanguages::English), "Home");
    EXPECT_EQ(Word(row, SupportedLanguages::French), "Accueil");
}

// A line without an ID is passed over and reading goes on, whereas an empty line ends the table: C
// is never read.
TEST(CSVLoader, StopsAtTheFirstEmptyLineAndSkipsLinesWithoutID) {
    const AllAppTexts t = CSVLoader::ParseCSV(
        "ID,EnumID,English\n"
        "A,1,one\n"
        ",2,no id\n"
        "B,3,three\n"
        "\n"
        "C,4,after the gap\n",
        "t.csv");
    ASSERT_EQ(t.allText.size(), 2u);
    EXPECT_EQ(t.allText[1].ID, "B");
}

TEST(CSVLoader, BadEnumIDIsReportedAndReadAsZero) {
    // A negative number, letters, nothing, trailing letters and a value beyond 32 bits. The row is
    // kept each time, so a bad number does not lose its texts.
    for (const char* number : {"-4", "abc", "", "7x", "99999999999"}) {
        loctest::LogCapture log;
        const AllAppTexts t = CSVLoader::ParseCSV(
            std::string("ID,EnumID,English\nIDHome,") + number + ",Home\n", "t.csv");
        ASSERT_EQ(t.allText.size(), 1u) << number;
        EXPECT_EQ(t.allText[0].enumID, 0) << number;
        EXPECT_TRUE(log.Has(Level::Error, "t.csv:2: IDHome has EnumID")) << number;
    }
    // Blanks around the number are accepted.
    const AllAppTexts ok = CSVLoader::ParseCSV("ID,EnumID,English\nIDHome, 36 ,Home\n", "t.csv");
    EXPECT_EQ(ok.allText[0].enumID, 36);
}

// With no language columns a row must have exactly two fields, so the third field of B is one too
// many. Empty text gives an empty table and not a failure.
TEST(CSVLoader, HeaderWithoutLanguagesTakesRowsOfTwoFields) {
    loctest::LogCapture log;
    const AllAppTexts t = CSVLoader::ParseCSV("ID,EnumID\nA,1\nB,2,extra\n", "t.csv");
    EXPECT_TRUE(log.Has(Level::Error, "t.csv:3: B Has more translated words"));
    ASSERT_EQ(t.allText.size(), 1u);
    EXPECT_TRUE(t.allText[0].translations.empty());
    EXPECT_TRUE(CSVLoader::ParseCSV("", "t.csv").allText.empty());
}

TEST_F(TempDir, SaveCsvLoadCsvAndSaveJsonThroughFiles) {
    AllAppTexts table;
    // The table is deliberately not normalised: one language is present and 99 is no language.
    // Both save functions have to cope with that themselves.
    table.allText.push_back({.ID = "IDHome",
                             .enumID = 36,
                             .translations = {{SupportedLanguages::English, "Home, sweet home"},
                                              {static_cast<SupportedLanguages>(99), "dropped"}}});
    // The folder "sub" does not exist yet, so saving has to create it.
    ASSERT_TRUE(CSVLoader::SaveCSV(table, dir / "sub" / "texts.csv"));
    auto loaded = CSVLoader::LoadCSV(dir / "sub" / "texts.csv");
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->allText.size(), 1u);
    EXPECT_EQ(Word(loaded->allText[0], SupportedLanguages::English), "Home, sweet home");

    // SaveJson takes the asset folder and adds Resources/LocalizationFile.json itself.
    ASSERT_TRUE(CSVLoader::SaveJson(table, dir));
    const auto file = dir / "Resources" / "LocalizationFile.json";
    auto text = ReadTextFile(file);
    ASSERT_TRUE(text);
    EXPECT_EQ(text->find('\n'), std::string::npos);
    EXPECT_NE(text->substr(0, 3), "\xEF\xBB\xBF");
    auto back = CSVLoader::LoadJson(file);
    ASSERT_TRUE(back);
    const auto& entries = back->allText[0].translations;
    // The file holds all 14 languages in order although the table passed in had one valid entry,
    // so SaveJson writes a normalised table.
    ASSERT_EQ(entries.size(), kSupportedLanguages.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        EXPECT_EQ(entries[i].language, kSupportedLanguages[i]);
    EXPECT_EQ(entries[2].word, "Home, sweet home");
    // No temporary file may stay beside the finished one.
    EXPECT_FALSE(std::filesystem::exists(dir / "Resources" / "LocalizationFile.json.tmp"));
}

TEST_F(TempDir, MissingFilesAreReportedByName) {
    loctest::LogCapture log;
    EXPECT_FALSE(CSVLoader::LoadCSV(dir / "nope.csv"));
    EXPECT_FALSE(CSVLoader::LoadJson(dir / "nope.json"));
    EXPECT_TRUE(log.Has(Level::Error, "nope.csv"));
    EXPECT_TRUE(log.Has(Level::Error, "nope.json"));
}
