/*
 * Checks how text with colour tags is split into runs, each with its text and final colour, and
 * how a single colour value is parsed. A table of cases feeds one parameterised test, so a new
 * case needs just a new row. Tags that are malformed, unknown or unpaired are expected to stay in
 * the text as written.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace engine {
// The test library finds this by argument-dependent lookup, so it must live in the namespace of
// TextRun. It makes failure messages show text and colour.
inline void PrintTo(const TextRun& r, std::ostream* os) {
    *os << "{\"" << r.text << "\" " << r.color.r << "," << r.color.g << "," << r.color.b << "," << r.color.a << "}";
}
}  // namespace engine

namespace {

using engine::Color;
using engine::TextRun;
using engine::ui::ParseColorValue;
using engine::ui::ParseRichText;

// An alpha of 0.5 rather than 1 makes it visible whether a tag's colour is multiplied by the base
// alpha.
constexpr Color kBase{0.2f, 0.2f, 0.2f, 0.5f};
constexpr Color kRed{1, 0, 0, 0.5f};    // tag colours take the base alpha
constexpr Color kGreen{0, 1, 0, 0.5f};

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Case {
    const char* name;
    std::string text;
    std::vector<TextRun> runs;
};

class RichTextTable : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextTable, SplitsIntoColouredRuns) {
    const Case& c = GetParam();
    std::vector<TextRun> got = ParseRichText(c.text, kBase);
    // Stops the test on a size mismatch, because the loop indexes the expected runs by the actual
    // count.
    ASSERT_EQ(got.size(), c.runs.size()) << ::testing::PrintToString(got);
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].text, c.runs[i].text) << "run " << i;
        EXPECT_EQ(got[i].color, c.runs[i].color) << "run " << i << " \"" << got[i].text << "\"";
    }
}

// A closing tag pairs with the nearest open one, so an unclosed outer tag turns literal while the
// inner pair still colours. In AlphaHex, 80 is 128 of 255, and times the base 0.5 gives about
// 0.25. Named green is 128 of 255, unlike the full green of #00FF00.
INSTANTIATE_TEST_SUITE_P(
    Tags, RichTextTable,
    ::testing::Values(
        Case{"Empty", "", {}},
        Case{"Plain", "Level 3", {{"Level 3", kBase}}},
        Case{"OneTag", "You lost: <color=#FF0000>time is up</color> sorry",
             {{"You lost: ", kBase}, {"time is up", kRed}, {" sorry", kBase}}},
        Case{"LowerCaseHexAndUpperTag", "<COLOR=#00ff00>ok</Color>", {{"ok", kGreen}}},
        Case{"AlphaHex", "<color=#FF000080>half</color>", {{"half", {1, 0, 0, 128.f / 255.f * 0.5f}}}},
        Case{"NamedColour", "[<color=green>Common</color>]",
             {{"[", kBase}, {"Common", {0, 128.f / 255.f, 0, 0.5f}}, {"]", kBase}}},
        Case{"Nested", "<color=#FF0000>a<color=#00FF00>b</color>c</color>",
             {{"a", kRed}, {"b", kGreen}, {"c", kRed}}},
        Case{"AdjacentSameColourMerges", "<color=#FF0000>a</color><color=#FF0000>b</color>", {{"ab", kRed}}},
        Case{"UnclosedShownLiterally", "<color=#FF0000>never closed", {{"<color=#FF0000>never closed", kBase}}},
        Case{"UnclosedOuterAroundClosedInner", "<color=#FF0000>a<color=#00FF00>b</color>",
             {{"<color=#FF0000>a", kBase}, {"b", kGreen}}},
        Case{"StrayCloseShownLiterally", "done</color>!", {{"done</color>!", kBase}}},
        Case{"BadHexShownLiterally", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase}}},
        Case{"ShortHexShownLiterally", "<color=#F00>x</color>", {{"<color=#F00>x</color>", kBase}}},
        Case{"UnknownNameShownLiterally", "<color=rouge>x</color>", {{"<color=rouge>x</color>", kBase}}},
        Case{"NoClosingBracket", "a <color=#FF0000 b", {{"a <color=#FF0000 b", kBase}}},
        Case{"BracketInsideValue", "<color=<color=#FF0000>x</color>",
             {{"<color=", kBase}, {"x", kRed}}},
        Case{"OtherTagsStayLiteral", "<b>bold</b> 3 < 4", {{"<b>bold</b> 3 < 4", kBase}}},
        Case{"Utf8Kept", "<color=#FF0000>عَرَبِيّ</color> 中国话", {{"عَرَبِيّ", kRed}, {" 中国话", kBase}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// No base colour is involved here, so alpha is 1 unless given. EC is 236 of 255. Quotes around the
// value are accepted, names ignore case, and a wrong number of digits gives no value.
TEST(ColorValue, ParsesHexWithAndWithoutAlphaAndNames) {
    EXPECT_EQ(ParseColorValue("#EC0000"), (Color{236.f / 255, 0, 0, 1}));
    EXPECT_EQ(ParseColorValue("#007138ff"), (Color{0, 113.f / 255, 56.f / 255, 1}));
    EXPECT_EQ(ParseColorValue("\"#000000\""), (Color{0, 0, 0, 1}));
    EXPECT_EQ(ParseColorValue("White"), (Color{1, 1, 1, 1}));
    EXPECT_FALSE(ParseColorValue("#12345"));
    EXPECT_FALSE(ParseColorValue(""));
    EXPECT_FALSE(ParseColorValue("#"));
}

}  // namespace
