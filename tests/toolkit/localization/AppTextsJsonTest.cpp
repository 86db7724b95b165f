/*
 * Checks how localization tables travel between memory and JSON, and how Normalise brings a row to
 * the full set of languages. ParseAppTexts fails as a whole only when the text is not JSON or its
 * root holds no allText array. Faults further down cost just the row or entry concerned, and each
 * is logged with the source name and the path to the bad value. A LogCapture therefore has to be
 * alive before parsing starts.
 */
#include <gtest/gtest.h>

#include "TestSupport.h"
#include "toolkit/localization/AppTextsJson.h"

using namespace VornToolKit;
using engine::log::Level;

namespace {

// Compares rows and translations position by position, so a changed order counts as a difference.
// The folded flag is left out because it is not part of the JSON. Sizes are compared before
// indexing, which keeps b's index in range.
bool Same(const AllAppTexts& a, const AllAppTexts& b) {
    if (a.allText.size() != b.allText.size()) return false;
    for (std::size_t i = 0; i < a.allText.size(); ++i) {
        const auto &x = a.allText[i], &y = b.allText[i];
        if (x.ID != y.ID || x.enumID != y.enumID || x.translations.size() != y.translations.size())
            return false;
        for (std::size_t k = 0; k < x.translations.size(); ++k)
            if (x.translations[k].language != y.translations[k].language ||
                x.translations[k].word != y.translations[k].word)
                return false;
    }
    return true;
}

}  // namespace

TEST(AppTextsJson, WritesCompactJsonWithKeysInOrderAndLanguageNumbers) {
    AllAppTexts table;
    // folded is set here to prove that it is not written. The word holds a real line break and
    // real quotes, which must come out as the two-character escapes in the raw string below.
    table.allText.push_back({.folded = true,
                             .ID = "IDHome",
                             .enumID = 36,
                             .translations = {{SupportedLanguages::English, "Home\n\"now\""},
                                              {SupportedLanguages::French, "Accueil"}}});
    EXPECT_EQ(
        ToJson(table),
        R"({"allText":[{"ID":"IDHome","enumID":36,"translations":[{"language":10,"word":"Home\n\"now\""},)"
        R"({"language":14,"word":"Accueil"}]}]})");
    EXPECT_EQ(ToJson(AllAppTexts{}), R"({"allText":[]})");
}

TEST(AppTextsJson, RoundTripKeepsTextsAndOrder) {
    AllAppTexts table;
    // Arabic, Japanese, English is not the numeric order of the languages, so sorting on either
    // the way out or the way back would make the comparison fail.
    table.allText.push_back({.ID = "IDLv1_TextIntro",
                             .enumID = 106,
                             .translations = {{SupportedLanguages::Arabic, "مرحبا"},
                                              {SupportedLanguages::Japanese, "二行\n目"},
                                              {SupportedLanguages::English, "tab\there, comma"}}});
    // A row without translations must survive too, as an empty list.
    table.allText.push_back({.ID = "IDNONE", .enumID = 105, .translations = {}});
    loctest::LogCapture log;
    auto back = ParseAppTexts(ToJson(table), "test");
    ASSERT_TRUE(back);
    EXPECT_TRUE(Same(table, *back));
    EXPECT_TRUE(log.lines.empty());
}

TEST(AppTextsJson, ReadsStandardEscapesAndIgnoresUnknownKeys) {
    auto table = ParseAppTexts(
        R"( { "allText" : [ { "folded": true, "ID": "IDSound", "enumID": 2, "extra": [1,2],
            "translations": [ { "language": 14, "word": "Caf\u00e9\nline\t\"q\"\\ \/" } ] } ] } )",
        "test");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->allText.size(), 1u);
    EXPECT_EQ(table->allText[0].translations[0].word, "Caf\xC3\xA9\nline\t\"q\"\\ /");
    EXPECT_FALSE(table->allText[0].folded);
}

TEST(AppTextsJson, InvalidTextIsNoTableAndNamesTheSource) {
    // In turn: no text, JSON cut short, a root that is an array, a root without allText, and
    // allText of the wrong type.
    for (const char* text : {"", "{\"allText\":[", "[1,2]", "{\"rows\":[]}", "{\"allText\":{}}"}) {
        // A fresh capture per text keeps an error from one pass from satisfying the check of the
        // next.
        loctest::LogCapture log;
        EXPECT_FALSE(ParseAppTexts(text, "LocalizationFile")) << text;
        EXPECT_TRUE(log.Has(Level::Error, "LocalizationFile")) << text;
    }
}

TEST(AppTextsJson, MalformedRowsAndEntriesAreDroppedTheRestKept) {
    loctest::LogCapture log;
    // Row 0 loses the entry with a text language and the one with a numeric word, keeping
    // languages 10 and 15. Rows 1 to 4 go entirely: enumID is a string, missing, or above the
    // 32-bit maximum of 2147483647, and the 7 is no object. Row 5 stays, since translations may be
    // absent.
    auto table = ParseAppTexts(R"({"allText":[
        {"ID":"IDSetting","enumID":1,"translations":[{"language":10,"word":"Settings"},{"language":"French","word":"x"},
                                                    {"language":14,"word":3},{"language":15,"word":"Einstellungen"}]},
        {"ID":"IDSound","enumID":"2","translations":[]},
        {"ID":"IDMusic","translations":[]},
        {"ID":"IDRetry","enumID":5000000000},
        7,
        {"ID":"IDHome","enumID":36}
    ]})",
                               "file.json");
    ASSERT_TRUE(table);
    ASSERT_EQ(table->allText.size(), 2u);
    const auto& first = table->allText[0];
    ASSERT_EQ(first.translations.size(), 2u);
    EXPECT_EQ(first.translations[1].word, "Einstellungen");
    EXPECT_EQ(table->allText[1].ID, "IDHome");
    EXPECT_TRUE(table->allText[1].translations.empty());
    // Paths count from zero in the source text, not in the result: IDHome is row 5 there but ends
    // up at index 1.
    EXPECT_TRUE(log.Has(Level::Error, "file.json: /allText/0/translations/1/language"));
    EXPECT_TRUE(log.Has(Level::Error, "file.json: /allText/0/translations/2/word"));
    EXPECT_TRUE(log.Has(Level::Error, "file.json: /allText/1/enumID"));
    EXPECT_TRUE(log.Has(Level::Error, "file.json: /allText/2: missing \"enumID\""));
    EXPECT_TRUE(log.Has(Level::Error, "file.json: /allText/3/enumID"));
    EXPECT_TRUE(log.Has(Level::Error, "file.json: /allText/4"));
}

TEST(AppTexts, NormaliseDropsUnknownLanguagesFillsMissingAndSortsStably) {
    AllAppTexts table;
    table.allText.push_back({.ID = "IDHome",
                             .enumID = 36,
                             .translations = {{SupportedLanguages::Vietnamese, "Trang chủ"},
                                              {static_cast<SupportedLanguages>(0), "lost"},
                                              {SupportedLanguages::English, "Home"},
                                              {static_cast<SupportedLanguages>(40), "lost"},
                                              {SupportedLanguages::English, "Second home"}}});
    Normalise(table);
    const auto& t = table.allText[0].translations;
    // Values 0 and 40 are no languages and are dropped. Three entries remain for two languages,
    // and twelve empty ones fill the gaps: 15 in all, one more than the 14 languages because the
    // second English entry is kept.
    ASSERT_EQ(t.size(), kSupportedLanguages.size() + 1);
    for (std::size_t i = 1; i < t.size(); ++i) EXPECT_LE(t[i - 1].language, t[i].language);
    EXPECT_EQ(t[0].language, SupportedLanguages::Arabic);
    EXPECT_EQ(t[0].word, "");
    // Arabic and Chinese sort before English, so English starts at index 2. The stable sort keeps
    // "Home" ahead of "Second home", which matters because text lookup takes the first entry of a
    // language.
    EXPECT_EQ(t[2].word, "Home");
    EXPECT_EQ(t[3].word, "Second home");
    EXPECT_EQ(t.back().word, "Trang chủ");
}

TEST(AppTexts, RowForLanguagesStartsWithOneEmptyEntryEach) {
    // German is listed before Arabic to show that the row follows the given list and is not
    // sorted.
    const SupportedLanguages list[] = {SupportedLanguages::German, SupportedLanguages::Arabic};
    auto row = TranslatedWord::ForLanguages(list);
    ASSERT_EQ(row.translations.size(), 2u);
    EXPECT_EQ(row.translations[0].language, SupportedLanguages::German);
    EXPECT_EQ(row.translations[1].word, "");
    EXPECT_TRUE(TranslatedWord{}.translations.empty());
}
