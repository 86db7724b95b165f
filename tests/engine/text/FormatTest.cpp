/*
 * Checks the text of single values from ToString and of composite strings from Format, mostly as
 * tables of result and expected text handed to ExpectAll. The ToString tables fix the default form
 * of a value, which Format uses for an item without a specifier. The later tables add alignment,
 * numeric specifiers and items that can't be formatted. The last test also reads the log, so it
 * clears the recent entries before it formats anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/text/Format.h"

namespace {

using engine::text::Format;
using engine::text::ToString;

// The result is held as an owned string because the calls in the tables return temporaries, while
// the expected text is a literal.
struct Case {
    std::string got;
    const char* want;
};

// A mismatch doesn't end the loop, so one run reports all the wrong rows of a table.
void ExpectAll(std::initializer_list<Case> cases) {
    int row = 0;
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << "row " << row++;
}

// The digits are the fewest that read back as the same double, so 0.1 + 0.2 needs seventeen while
// 0.1 needs one. Small values change to an exponent between 0.0001 and 1e-5, and an exponent has a
// sign and at least two digits. Negative zero keeps its sign.
TEST(ToString, DoublesUseTheShortestRoundTripText) {
    ExpectAll({
        {ToString(1.5), "1.5"},
        {ToString(0.1), "0.1"},
        {ToString(100.0), "100"},
        {ToString(-2.0), "-2"},
        {ToString(0.0), "0"},
        {ToString(-0.0), "-0"},
        {ToString(0.1 + 0.2), "0.30000000000000004"},
        {ToString(1.0 / 3.0), "0.3333333333333333"},
        {ToString(123456.789), "123456.789"},
        {ToString(0.0001), "0.0001"},
        {ToString(0.00012), "0.00012"},
        {ToString(1e-5), "1E-05"},
        {ToString(1.5e-7), "1.5E-07"},
        {ToString(1e20), "1E+20"},
        {ToString(123456789012345680.0), "1.2345678901234568E+17"},
        {ToString(std::numeric_limits<double>::max()), "1.7976931348623157E+308"},
        {ToString(std::numeric_limits<double>::denorm_min()), "5E-324"},
        {ToString(std::numeric_limits<double>::infinity()), "Infinity"},
        {ToString(-std::numeric_limits<double>::infinity()), "-Infinity"},
        {ToString(std::numeric_limits<double>::quiet_NaN()), "NaN"},
    });
}

// The digits must come from the float itself: widened to double first, 0.1f would print as
// 0.10000000149011612. The nearest float to 123456789 is 123456792, but eight digits are enough to
// identify it, so the last place is filled with a zero and gives 123456790.
TEST(ToString, FloatsUseTheirOwnShortestDigits) {
    ExpectAll({
        {ToString(1.1f), "1.1"},
        {ToString(0.1f), "0.1"},
        {ToString(1.0f / 3.0f), "0.33333334"},
        {ToString(16.0f / 9.0f), "1.7777778"},
        {ToString(16777216.0f), "16777216"},
        {ToString(123456789.0f), "123456790"},
        {ToString(1e20f), "1E+20"},
        {ToString(1e-5f), "1E-05"},
        {ToString(std::numeric_limits<float>::max()), "3.4028235E+38"},
    });
}

// The one-byte integers print as numbers although they are character types in C++, and only a
// plain char prints as a letter. The 64-bit limits catch a path that goes through a narrower or
// wrongly signed type.
TEST(ToString, IntegersBoolsAndText) {
    ExpectAll({
        {ToString(true), "True"},
        {ToString(false), "False"},
        {ToString(42), "42"},
        {ToString(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
        {ToString(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
        {ToString(static_cast<std::int8_t>(-5)), "-5"},
        {ToString(static_cast<std::uint8_t>(200)), "200"},
        {ToString('A'), "A"},
        {ToString("text"), "text"},
    });
}

TEST(Format, CompositeItems) {
    const std::string owned = "Drag";
    // A null C string is a valid argument and formats as empty text.
    const char* missing = nullptr;
    // Doubled braces are read from left to right: in {{{0}}} the first pair gives an open brace,
    // {0} gives 7 and the last pair gives a closing brace, so the result is {7}. A positive width
    // pads on the left and a negative one on the right. Text and bools ignore a numeric specifier.
    ExpectAll({
        {Format("{0}%", 99), "99%"},
        {Format("{0}/{1}", 3, 10), "3/10"},
        {Format("{0}/{1}", 3.0f, 10.0f), "3/10"},
        {Format("{0}/{1}", 2.5f, 10.0f), "2.5/10"},
        {Format("x{0}", 2), "x2"},
        {Format("{0} . {1}", 1, owned), "1 . Drag"},
        {Format("====> {0} === {1}", 0.5625f, 16.0f / 9.0f), "====> 0.5625 === 1.7777778"},
        {Format("{1}{0}{1}", "a", std::string_view("b")), "bab"},
        {Format("Firebase Initialized: {0}", true), "Firebase Initialized: True"},
        {Format("[{0}]", missing), "[]"},
        {Format("no items"), "no items"},
        {Format("{{{0}}} {{0}} }}{{", 7), "{7} {0} }{"},
        {Format("{0,5}|{1,-4}|{0, 2}", 42, "ab"), "   42|ab  |42"},
        {Format("{0:F1}", "text ignores specifiers"), "text ignores specifiers"},
        {Format("{0:N2}", false), "False"},
    });
}

// D counts digits without the sign, so -5 with D2 is -05. G changes to an exponent by the size of
// the rounded value: 999 at two digits becomes 1000, which no longer fits two digits and prints as
// 1E+03. An integer tie under G goes away from zero, so 1250 gives 1.3E+03. The smallest 64-bit
// integer is included because its magnitude has no positive counterpart in that type.
TEST(Format, NumericSpecifiers) {
    ExpectAll({
        {Format("{0:F1}", 4.26), "4.3"},
        {Format("{0:F1}", 4.25), "4.2"},  // an exact tie goes to the even digit
        {Format("{0:F2}", 3.14159), "3.14"},
        {Format("{0:F2}", -0.001), "-0.00"},
        {Format("{0:F}", 2.0), "2.00"},
        {Format("{0:F0}", 2.7f), "3"},
        {Format("{0:F2}", 5), "5.00"},
        {Format("{0:f1}", -7), "-7.0"},
        {Format("{0:D2}", 5), "05"},
        {Format("{0:D2}", -5), "-05"},
        {Format("{0:D2}", 123), "123"},
        {Format("{0:D}", 0), "0"},
        {Format("{0:N0}", 1234567), "1,234,567"},
        {Format("{0:N0}", 999), "999"},
        {Format("{0:N0}", 1234.6), "1,235"},
        {Format("{0:N2}", -1234.567), "-1,234.57"},
        {Format("{0:N}", 1000), "1,000.00"},
        {Format("{0:N0}", std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808"},
        {Format("{0:G}", 0.5), "0.5"},
        {Format("{0:R}", 0.1f), "0.1"},
        {Format("{0:G3}", 1234.5), "1.23E+03"},
        {Format("{0:G3}", 0.000123456), "0.000123"},
        {Format("{0:g2}", 0.000012345), "1.2e-05"},
        {Format("{0:G2}", 1250), "1.3E+03"},
        {Format("{0:G2}", 999), "1E+03"},
        {Format("{0:G5}", 100), "100"},
        {Format("{0:F2}", std::numeric_limits<double>::quiet_NaN()), "NaN"},
    });
}

// Only the bad item is left as written, so good items in the same text are still filled in. The
// bad items include a missing argument, a specifier that doesn't suit the type, an unclosed or
// lone brace and an index too large for an integer.
TEST(Format, BadItemsStayAsWrittenAndAreLoggedOncePerText) {
    engine::log::Quiet quiet;
    engine::log::ClearRecent();
    ExpectAll({
        {Format("{0} of {2}", 1, 2), "1 of {2}"},
        {Format("{0:D2}", 1.5), "{0:D2}"},
        {Format("{0:X}", 255), "{0:X}"},
        {Format("{0:0.00}", 1.0), "{0:0.00}"},
        {Format("{0:F100}", 1.0), "{0:F100}"},
        {Format("open {0", 1), "open {0"},
        {Format("{x} {0}", 1), "{x} 1"},
        {Format("a}b", 1), "a}b"},
        {Format("{99999999999}", 1), "{99999999999}"},
    });
    const auto errors = engine::log::Recent();
    // Each row above is a different bad text, so nine rows leave nine entries. A braced list is
    // evaluated from left to right, which makes the first entry belong to the first row. The count
    // is asserted because the lines below index into the list.
    ASSERT_EQ(errors.size(), 9u);
    EXPECT_EQ(errors[0].level, engine::log::Level::Error);
    EXPECT_NE(errors[0].text.find("{0} of {2}"), std::string::npos) << errors[0].text;
    EXPECT_NE(errors[0].text.find("no argument 2"), std::string::npos) << errors[0].text;

    // Other arguments with the same text add no entry, so the repeat is recognised by the format
    // text and not by the values.
    EXPECT_EQ(Format("{0} of {2}", 3, 4), "3 of {2}");
    EXPECT_EQ(engine::log::Recent().size(), 9u);
}

}  // namespace
