// Text layout with glyph fallback across fonts, wrapping, colour runs, and drawing.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Fonts.h"
#include "engine/render/GlyphAtlas.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Text.h"
#include "engine/render/Utf8.h"

namespace render_test {
namespace {

using engine::FontLibrary;
using engine::LayoutText;
using engine::TextStyle;

// Every glyph of every piece is in the face that draws it: no missing-glyph boxes.
void ExpectDrawable(const engine::TextLayout& layout, std::string_view what) {
    // Code points that Extends accepts are not looked up below, so one that has no glyph of its
    // own in the face is not reported as a missing box.
    FontLibrary& fonts = FontLibrary::Get();
    for (const auto& piece : layout.pieces)
        for (std::size_t pos = 0; pos < piece.text.size();) {
            char32_t cp = engine::utf8::Next(piece.text, pos);
            if (!engine::utf8::Extends(cp)) {
                EXPECT_TRUE(fonts.HasGlyph(piece.face, cp))
                    << what << ": U+" << std::hex << static_cast<unsigned>(cp) << " not in " << fonts.family(piece.face);
            }
        }
}

// Face 0 is the primary one, so a piece with another index counts as fallback. The flag is checked
// in both directions: Russian and Vietnamese must stay wholly on face 0, while Arabic, Chinese,
// Japanese and Korean need at least one piece elsewhere.
TEST(Text, EveryGameLanguageMeasuresAndFindsItsGlyphs) {
    ASSERT_TRUE(FontLibrary::Get().available());
    struct Case {
        const char* language;
        const char* text;
        bool needsFallback;  // not drawn by the primary Latin face
    } cases[] = {
        {"English", "English", false},       {"French", "Français", false}, {"German", "Deutsch Größe", false},
        {"Spanish", "Español", false},       {"Portuguese", "Português", false}, {"Turkish", "Türkiye ığş", false},
        {"Indonesian", "Bahasa", false},     {"Italian", "Italiano", false}, {"Russian", "русский", false},
        {"Vietnamese", "Việt Nam", false},   {"Arabic", "عَرَبِيّ", true}, {"Chinese", "中国话", true},
        {"Japanese", "日本語 ひらがな", true}, {"Korean", "한국어", true},
    };
    for (const Case& c : cases) {
        auto layout = LayoutText(c.text, TextStyle{});
        EXPECT_GT(layout.size.x, 0) << c.language;
        EXPECT_GT(layout.size.y, 0) << c.language;
        ExpectDrawable(layout, c.language);
        bool fallback = false;
        for (const auto& p : layout.pieces) fallback |= p.face != 0;
        EXPECT_EQ(fallback, c.needsFallback) << c.language;
    }
}

// The family name has to contain the word Thai, so the machine that runs this needs an installed
// Thai font whose name says so.
TEST(Text, FaceOutsideThePreferredOnesComesFromFontconfig) {
    FontLibrary& fonts = FontLibrary::Get();
    int face = fonts.FaceFor(U'ภ');  // Thai: none of the preferred faces has it
    // A negative index means that no face was found; the test stops before that index is used
    // below.
    ASSERT_GE(face, 0);
    EXPECT_TRUE(fonts.HasGlyph(face, U'ภ'));
    EXPECT_NE(fonts.family(face).find("Thai"), std::string::npos) << fonts.family(face);
}

TEST(Text, MixedScriptsAndEmojiSplitIntoPieces) {
    auto layout = LayoutText("Hi 日本 🙂!", TextStyle{});
    ExpectDrawable(layout, "mixed");
    // Latin, Chinese characters and the emoji come from different faces, so there are at least
    // three pieces; the spaces and the exclamation mark may add more.
    ASSERT_GE(layout.pieces.size(), 3u);
    bool emoji = false;
    for (const auto& p : layout.pieces) emoji |= p.face == FontLibrary::Get().emojiFace();
    EXPECT_TRUE(emoji);
    for (const auto& p : layout.pieces) {
        if (p.face == FontLibrary::Get().emojiFace()) {
            EXPECT_EQ(p.text.find(' '), std::string::npos) << "spaces are not taken from the colour face";
        }
    }
    // Pieces follow each other along the line.
    for (std::size_t i = 1; i < layout.pieces.size(); ++i)
        EXPECT_NEAR(layout.pieces[i].offset.x, layout.pieces[i - 1].offset.x + layout.pieces[i - 1].width, 0.01f);
}

TEST(Text, WrapsAtSpacesWithinTheWidth) {
    TextStyle style;
    style.fontSize = 20;
    style.maxWidth = 120;
    auto layout = LayoutText("the quick brown fox jumps over the lazy dog", style);
    EXPECT_GE(layout.lineCount(), 3);
    for (float w : layout.lineWidths) EXPECT_LE(w, 120.f);
    for (const auto& p : layout.pieces) {
        if (p.offset.x == 0) {
            EXPECT_NE(p.text.front(), ' ') << "line starts with the wrapped space";
        }
    }
    // The last line adds the height of the font rather than a full line advance: four lines
    // measure three times lineHeight plus that height.
    EXPECT_NEAR(layout.size.y, (layout.lineCount() - 1) * layout.lineHeight + FontLibrary::Get().Metrics(0, 20).height, 0.5f);
}

TEST(Text, CjkWrapsBetweenCharactersAndLongWordsBreak) {
    TextStyle style;
    style.fontSize = 20;
    float glyph = LayoutText("日", style).size.x;
    // Three characters fit in 3.5 widths and a fourth does not, so the nine characters below make
    // exactly three lines though they hold no space.
    style.maxWidth = glyph * 3.5f;
    auto cjk = LayoutText("日本語日本語日本語", style);
    EXPECT_EQ(cjk.lineCount(), 3);
    // With no space to break at, the word has to be cut inside, and each part must still fit the
    // width.
    style.maxWidth = 40;
    auto word = LayoutText("Unbreakableword", style);
    EXPECT_GE(word.lineCount(), 3);
    for (float w : word.lineWidths) EXPECT_LE(w, 40.f);
}

TEST(Text, NewlinesKeepEmptyLinesAndAlignmentShiftsShortLines) {
    TextStyle style;
    style.alignment = engine::TextAnchor::UpperRight;
    auto layout = LayoutText("wide line here\n\nx", style);
    ASSERT_EQ(layout.lineCount(), 3);
    // The empty line has no width but still takes up a line, so the x on the third line sits two
    // line heights below the first piece.
    EXPECT_EQ(layout.lineWidths[1], 0);
    const auto& last = layout.pieces.back();
    EXPECT_EQ(last.text, "x");
    EXPECT_NEAR(last.offset.x + last.width, layout.size.x, 0.01f);
    EXPECT_NEAR(last.offset.y - layout.pieces.front().offset.y, 2 * layout.lineHeight, 0.01f);
}

TEST(Text, ColourRunsBecomePiecesOfTheirColour) {
    engine::TextRun runs[] = {{"Level ", {1, 1, 1, 1}}, {"12", {1, 0, 0, 1}}, {" done", {1, 1, 1, 1}}};
    auto layout = LayoutText(runs, TextStyle{});
    ASSERT_EQ(layout.pieces.size(), 3u);
    EXPECT_EQ(layout.pieces[1].text, "12");
    EXPECT_EQ(layout.pieces[1].color, (engine::Color{1, 0, 0, 1}));
}

TEST(Text, DrawnTextInksItsBoxOnlyAndEachGlyphIsRasterisedOnce) {
    engine::OffscreenRenderDevice device(200, 60);
    device.BeginFrame(200, 60);
    TextStyle style;
    style.fontSize = 20;
    style.alignment = engine::TextAnchor::MiddleCenter;
    auto layout = LayoutText("Привет 你好", style, {1, 1, 0, 1});
    engine::Rect box{20, 10, 160, 40};
    device.DrawText(layout, box);
    std::size_t cached = engine::GlyphAtlas::Get().glyphCount();
    device.DrawText(layout, box);
    EXPECT_EQ(engine::GlyphAtlas::Get().glyphCount(), cached);
    auto frame = device.ReadPixels();
    int inked = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 200; ++x) {
            // Rows are read from the other end: y 10 is texture row 49.
            engine::Pixel p = frame->At(x, 59 - y);
            // Only the colour bits are tested, so black counts as background whatever its alpha.
            if ((p & 0xFFFFFF) == 0) continue;
            ++inked;
            // The centre of the pixel is tested: column 20 is inside the box at 20.5, column 180
            // is outside at 180.5.
            EXPECT_TRUE(box.Contains({x + 0.5f, y + 0.5f})) << x << "," << y;
            EXPECT_EQ(p & 0xFF, 0u) << "yellow text has no blue";
        }
    // Without a minimum, a frame left blank would pass the loop above.
    EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace render_test
