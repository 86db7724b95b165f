// Shaping, bidirectional order, line breaking, faces by weight and language, bad input.
#include <gtest/gtest.h>

#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>

#include "engine/render/Fonts.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Text.h"

namespace render_test {
namespace {

using engine::FontLibrary;
using engine::LayoutText;
using engine::TextLayout;
using engine::TextStyle;

// Looks up the glyph a face stores for a single code point, with no shaping applied. Comparing it
// with a laid-out glyph shows whether shaping replaced the letter by a joined form.
unsigned GlyphOf(int face, char32_t cp) {
    hb_codepoint_t g = 0;
    hb_font_get_nominal_glyph(FontLibrary::Get().Shaper(face), cp, &g);
    return g;
}

TEST(Shaping, ArabicIsJoinedAndRightToLeft) {
    TextLayout layout = LayoutText("سلام", TextStyle{});
    // Lam and alef may form one ligature.
    ASSERT_GE(layout.glyphs.size(), 3u);
    ASSERT_LE(layout.glyphs.size(), 4u);
    const int face = layout.glyphs[0].face;
    // The Latin primary face is not the one used, so the text went to a fallback face that has
    // Arabic.
    EXPECT_NE(face, FontLibrary::Get().primaryFace(false));
    EXPECT_TRUE(layout.pieces[0].rightToLeft);
    // Visual order runs from the last letter on the left to the first on the right.
    for (std::size_t i = 1; i < layout.glyphs.size(); ++i) {
        EXPECT_GT(layout.glyphs[i - 1].cluster, layout.glyphs[i].cluster);
        EXPECT_GT(layout.glyphs[i].pen.x, layout.glyphs[i - 1].pen.x);
    }
    // Joined forms, not the isolated letters stored in the text.
    const char32_t logical[] = {U'س', U'ل', U'ا', U'م'};
    int isolated = 0;
    // A cluster counts code points, not bytes: each of these letters takes two bytes in UTF-8, and
    // byte offsets would run past the four entries of logical. Alef does not join to the letter
    // after it, so the final meem stands alone and rightly keeps its isolated glyph.
    for (const auto& g : layout.glyphs) isolated += g.id == GlyphOf(face, logical[g.cluster]);
    EXPECT_LE(isolated, 1) << "only the final letter may keep its isolated form";
}

TEST(Shaping, KerningNarrowsAV) {
    TextStyle style;
    style.fontSize = 48;
    float pair = LayoutText("AV", style).size.x;
    // Letters laid out separately cannot be kerned against each other, so their sum is the width
    // without kerning. The pair must be more than one pixel narrower.
    float apart = LayoutText("A", style).size.x + LayoutText("V", style).size.x;
    EXPECT_LT(pair, apart - 1);
}

TEST(Shaping, MixedArabicLatinAndDigitsKeepVisualOrderAndColours) {
    // The runs are given in reading order, and the spaces belong to the Arabic and Latin runs, so
    // the digits form a piece of exactly two glyphs.
    engine::TextRun runs[] = {{"السعر ", {1, 1, 1, 1}}, {"42", {1, 0, 0, 1}}, {" Vorn", {0, 1, 0, 1}}};
    TextLayout layout = LayoutText(runs, TextStyle{});
    ASSERT_FALSE(layout.pieces.empty());
    // An Arabic first strong character makes the paragraph right-to-left: the Latin word sits
    // at the left end, the Arabic word at the right end, the number between.
    auto pieceWith = [&](std::string_view text) -> const engine::TextPiece* {
        for (const auto& p : layout.pieces)
            if (p.text.find(text) != std::string::npos) return &p;
        return nullptr;
    };
    const auto* latin = pieceWith("Vorn");
    const auto* digits = pieceWith("42");
    const auto* arabic = pieceWith("السعر");
    ASSERT_TRUE(latin && digits && arabic);
    EXPECT_LT(latin->offset.x, digits->offset.x);
    EXPECT_LT(digits->offset.x, arabic->offset.x);
    EXPECT_EQ(digits->color, (engine::Color{1, 0, 0, 1}));
    EXPECT_EQ(latin->color, (engine::Color{0, 1, 0, 1}));
    // A number runs left to right even inside a right-to-left paragraph, so its piece does not
    // take the paragraph's direction.
    EXPECT_FALSE(digits->rightToLeft);
    // Digits keep their own left-to-right order.
    ASSERT_EQ(digits->glyphCount, 2);
    // firstGlyph is an index into the glyphs of the whole layout, not of the piece.
    EXPECT_LT(layout.glyphs[digits->firstGlyph].cluster, layout.glyphs[digits->firstGlyph + 1].cluster);
}

TEST(Shaping, NaturalAlignmentFollowsTheParagraphDirection) {
    struct Case {
        const char* text;
        bool natural;
        engine::TextAnchor expected;
    } cases[] = {
        {"سلام", true, engine::TextAnchor::UpperRight},
        {"سلام", false, engine::TextAnchor::UpperLeft},
        {"Hello", true, engine::TextAnchor::UpperLeft},
    };
    for (const Case& c : cases) {
        TextStyle style;
        // Without natural alignment even Arabic text keeps the upper left anchor; with it the
        // paragraph direction picks the side.
        style.naturalAlignment = c.natural;
        EXPECT_EQ(LayoutText(c.text, style).alignment, c.expected) << c.text;
    }
    TextStyle forced;
    // A direction set in the style outranks the one found from the text, so even a Latin word is
    // aligned to the right.
    forced.direction = engine::TextDirection::RightToLeft;
    forced.naturalAlignment = true;
    EXPECT_EQ(LayoutText("Hello", forced).alignment, engine::TextAnchor::UpperRight);
}

// The text of each line, from the pieces in logical order.
std::vector<std::string> Lines(const TextLayout& layout) {
    std::vector<std::string> lines(layout.lineCount());
    // Pieces of one line are joined in the order they are stored. A line without pieces stays an
    // empty string, so the result has one entry for each line of the layout.
    for (const auto& p : layout.pieces) lines[p.line] += p.text;
    return lines;
}

TEST(Shaping, CjkBreaksBetweenIdeographsButNeverBeforeFullStop) {
    TextStyle style;
    style.fontSize = 20;
    style.language = "zh";
    float glyph = LayoutText("中", style).size.x;
    // Three and a half glyph widths hold three ideographs but not four, with room to spare for
    // rounding. The text then falls into 我们去, 学校。 and 你好.
    style.maxWidth = glyph * 3.5f;
    TextLayout layout = LayoutText("我们去学校。你好", style);
    std::vector<std::string> lines = Lines(layout);
    ASSERT_GE(lines.size(), 3u);
    // Searching backwards from position 0 can match only at the start, so this is a starts-with
    // test.
    for (const std::string& line : lines) EXPECT_NE(line.rfind("。", 0), 0u) << "a line starts with 。";
    for (float w : layout.lineWidths) EXPECT_LE(w, style.maxWidth + 0.01f);
    EXPECT_EQ(lines[0], "我们去");
}

TEST(Shaping, LongWordBreaksInsideAndSpacesAtAWrapAreDropped) {
    TextStyle style;
    style.fontSize = 20;
    style.maxWidth = 60;
    // The word offers no normal break and is wider than the limit, so it has to be split between
    // letters. At least three lines means it is more than 120 pixels wide.
    TextLayout word = LayoutText("Unbreakableword", style);
    EXPECT_GE(word.lineCount(), 3);
    for (float w : word.lineWidths) EXPECT_LE(w, 60.f);
    style.maxWidth = 120;
    // A space where a line wraps belongs to neither line: it may not end the one before or begin
    // the one after.
    for (const std::string& line : Lines(LayoutText("the quick brown fox jumps", style))) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.back(), ' ');
        EXPECT_NE(line.front(), ' ');
    }
}

TEST(Shaping, BoldHasItsOwnFaceIsWiderAndGlyphsDoNotOverlap) {
    TextStyle regular, bold;
    regular.fontSize = bold.fontSize = 150;
    bold.bold = true;
    TextLayout r = LayoutText("Vorn", regular), b = LayoutText("Vorn", bold);
    ASSERT_FALSE(b.pieces.empty());
    // The bold style must select a real bold face, not the regular one.
    EXPECT_TRUE(FontLibrary::Get().isBold(b.pieces[0].face));
    EXPECT_NE(FontLibrary::Get().family(b.pieces[0].face).find("Noto Sans"), std::string::npos);
    EXPECT_GT(b.size.x, r.size.x);
    // Each glyph has to start no earlier than the previous pen position plus its advance, with
    // 0.01 of slack for float rounding.
    for (std::size_t i = 1; i < b.glyphs.size(); ++i)
        EXPECT_GE(b.glyphs[i].pen.x, b.glyphs[i - 1].pen.x + b.glyphs[i - 1].advance - 0.01f);
}

// Chinese, Japanese and Korean share the code points of these two characters, so the text alone
// cannot tell which face is right; the language tag decides.
TEST(Shaping, CjkFaceFollowsTheLanguage) {
    struct Case {
        const char* language;
        const char* family;
    } cases[] = {{"zh", "SC"}, {"zh-Hans", "SC"}, {"ja", "JP"}, {"ko", "KR"}, {"zh-TW", "TC"}};
    for (const Case& c : cases) {
        TextStyle style;
        style.language = c.language;
        TextLayout layout = LayoutText("学校", style);
        ASSERT_FALSE(layout.pieces.empty()) << c.language;
        EXPECT_NE(FontLibrary::Get().family(layout.pieces[0].face).find(c.family), std::string::npos)
            << c.language << ": " << FontLibrary::Get().family(layout.pieces[0].face);
    }
    engine::SetDefaultTextLanguage("ko");
    TextLayout byDefault = LayoutText("学校", TextStyle{});
    // The default language is shared by the whole process, so it is put back for later tests. The
    // face was chosen when the text was laid out, so the check below still sees the Korean one.
    engine::SetDefaultTextLanguage("en");
    EXPECT_NE(FontLibrary::Get().family(byDefault.pieces[0].face).find("KR"), std::string::npos);
}

TEST(Shaping, EmojiSequencesAreOneGlyph) {
    const char* sequences[] = {
        "👨‍👩‍👧",  // ZWJ family
        "👍🏽",     // skin tone
        "🇫🇷",      // flag
        "1️⃣",      // keycap
    };
    // Each string holds several code points; the flag, for example, is two regional indicators.
    // The whole sequence must come from the emoji face as one glyph, even for the keycap, which
    // begins with a plain digit.
    for (const char* s : sequences) {
        TextLayout layout = LayoutText(s, TextStyle{});
        ASSERT_EQ(layout.glyphs.size(), 1u) << s;
        EXPECT_EQ(layout.glyphs[0].face, FontLibrary::Get().emojiFace()) << s;
    }
}

TEST(Shaping, VietnameseMarksArePlacedByTheFont) {
    // Stacked marks as separate code points: the font positions them over their base.
    TextLayout layout = LayoutText("Vie\u0323\u0302t", TextStyle{});
    ASSERT_FALSE(layout.glyphs.empty());
    // A single piece means the base letter and its marks stayed in one face; a mark taken from
    // another face could not be placed over its base.
    EXPECT_EQ(layout.pieces.size(), 1u);
    float width = LayoutText("Viet", TextStyle{}).size.x;
    EXPECT_NEAR(layout.size.x, width, 1.f) << "marks take no room of their own";
}

TEST(Shaping, BadInputDrawsReplacementAndMissingBoxes) {
    TextLayout bad = LayoutText("ok\xC3(\xFF", TextStyle{});
    EXPECT_TRUE(bad.invalidUtf8);
    // C3 opens a two-byte sequence, but the bracket cannot continue it, so only C3 is replaced and
    // the bracket survives. FF is not valid anywhere in UTF-8. Each bad byte becomes U+FFFD, which
    // is EF BF BD.
    EXPECT_EQ(bad.pieces[0].text, "ok\xEF\xBF\xBD(\xEF\xBF\xBD");
    EXPECT_FALSE(LayoutText("fine", TextStyle{}).invalidUtf8);
    // A private-use character no face has: the primary face's missing-glyph box (glyph 0).
    TextLayout missing = LayoutText("\U000F0001", TextStyle{});
    ASSERT_EQ(missing.glyphs.size(), 1u);
    EXPECT_EQ(missing.glyphs[0].id, 0u);
    EXPECT_GT(missing.glyphs[0].advance, 0);
}

TEST(Shaping, LayoutNeverRasterisesAndDrawingRasterisesEachGlyphOnce) {
    engine::GlyphAtlas& atlas = engine::GlyphAtlas::Get();
    TextStyle style;
    style.fontSize = 37;  // a size no other test draws
    // The atlas is shared by the whole process and may already hold glyphs of other tests, so only
    // differences from this count mean anything.
    const std::size_t before = atlas.glyphCount();
    TextLayout layout = LayoutText("Zebra zebra سلام 学校 🙂", style);
    EXPECT_EQ(atlas.glyphCount(), before);
    engine::OffscreenRenderDevice device(400, 60);
    device.BeginFrame(400, 60);
    device.DrawText(layout, {0, 0, 400, 60});
    const std::size_t drawn = atlas.glyphCount();
    EXPECT_GT(drawn, before);
    // The letters e, b, r and a occur twice in the text, so fewer entries are added than there are
    // glyphs.
    EXPECT_LT(drawn - before, layout.glyphs.size()) << "repeated glyphs share one atlas entry";
    device.DrawText(layout, {0, 0, 400, 60});
    EXPECT_EQ(atlas.glyphCount(), drawn);
}

// In a fresh process whose fontconfig knows no fonts: one error per missing package at start,
// and texts lay out empty without a crash.
TEST(ShapingDeathTest, MissingFontPackagesAreNamedOnceAndTextsStayEmpty) {
    // The threadsafe style runs the test binary again for the child. A plain fork would inherit
    // any fonts this process has already loaded, and the environment change would come too late.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string config = testing::TempDir() + "vorn-no-fonts.conf";
    // The configuration names a cache folder but no font folder, so fontconfig finds nothing. The
    // temporary stream closes at the end of the statement, so the file is complete before the
    // child reads it.
    std::ofstream(config) << "<?xml version=\"1.0\"?><fontconfig><cachedir>" << testing::TempDir()
                          << "vorn-no-fonts-cache</cachedir></fontconfig>";
    // The variable is set before the first layout, which is when the fonts are looked up. The
    // child exits with 0 only for an empty layout, and its error output must name the three
    // packages in this order before the glyph count.
    EXPECT_EXIT(
        {
            setenv("FONTCONFIG_FILE", config.c_str(), 1);
            TextLayout layout = LayoutText("Hello سلام 学校", TextStyle{});
            std::fprintf(stderr, "glyphs=%zu\n", layout.glyphs.size());
            std::exit(layout.glyphs.empty() && layout.size.x == 0 ? 0 : 1);
        },
        testing::ExitedWithCode(0),
        "fonts-noto-core is not installed(.|\n)*fonts-noto-cjk is not installed(.|\n)*fonts-noto-color-emoji is not "
        "installed(.|\n)*glyphs=0");
}

}  // namespace
}  // namespace render_test
