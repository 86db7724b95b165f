/*
 * Checks the parsers for whole numbers, floating-point numbers, decimals and bools against tables
 * of text and expected value. Every table goes through ExpectAll, which first compares whether
 * there is a value at all and then the value itself. The tables concentrate on limits, signs,
 * blanks and separators, because the parsers differ in what they accept there. Each parser reports
 * refused text as an empty optional.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "engine/text/Parse.h"

namespace {

using namespace engine::text;

// An empty want means that the parser has to refuse the text.
template <class T>
struct Case {
    const char* text;
    std::optional<T> want;
};

// T can't be deduced from the nested braces of a table, so it comes first for callers to name, and
// the type of the parser is deduced.
template <class T, class Parse>
void ExpectAll(Parse parse, std::initializer_list<Case<T>> cases) {
    for (const auto& c : cases) {
        const auto got = parse(c.text);
        // The dereferences below rely on both sides having a value or neither. A mismatch leaves
        // the function here, so the later rows of that table aren't checked.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << '"' << c.text << '"';
        if (!got) continue;
        if constexpr (std::is_floating_point_v<T>) {
            // NaN is unequal to itself, so it needs its own check. The sign is skipped for it too,
            // which lets -nan match a plain NaN.
            if (std::isnan(*c.want)) {
                EXPECT_TRUE(std::isnan(*got)) << c.text;
                continue;
            }
            // Negative zero compares equal to zero, so without this line a lost sign in -0 or
            // -1e-400 would go unnoticed.
            EXPECT_EQ(std::signbit(*got), std::signbit(*c.want)) << c.text;
        }
        EXPECT_EQ(*got, *c.want) << '"' << c.text << '"';
    }
}

constexpr auto kNone = std::nullopt;

// One sign may stand directly before the digits, and blanks are allowed only around the whole. The
// range isn't symmetric: -2147483648 fits while 2147483648 doesn't, so a parser that reads the
// magnitude as a signed int and negates it afterwards would lose the minimum. Separators, points
// and hexadecimal prefixes are refused.
TEST(Parse, Int) {
    ExpectAll<std::int32_t>(TryParseInt,
                            {
                                {"42", 42},
                                {"  -17 ", -17},
                                {"+5", 5},
                                {"\t7\r\n", 7},
                                {"007", 7},
                                {"-0", 0},
                                {"2147483647", 2147483647},
                                {"-2147483648", std::numeric_limits<std::int32_t>::min()},
                                {"2147483648", kNone},
                                {"-2147483649", kNone},
                                {"99999999999999999999999", kNone},
                                {"", kNone},
                                {"  ", kNone},
                                {"-", kNone},
                                {"+-5", kNone},
                                {"- 5", kNone},
                                {"1.0", kNone},
                                {"1,000", kNone},
                                {"12a", kNone},
                                {"0x10", kNone},
                                {"1 2", kNone},
                            });
}

// 9223372036854775808 fits an unsigned 64-bit integer but not a signed one. 18446744073709551616
// is two to the power of 64, which would wrap to 0 in an unsigned sum without an overflow check.
TEST(Parse, Long) {
    ExpectAll<std::int64_t>(TryParseLong,
                            {
                                {"9223372036854775807", std::numeric_limits<std::int64_t>::max()},
                                {" -9223372036854775808", std::numeric_limits<std::int64_t>::min()},
                                {"9223372036854775808", kNone},
                                {"18446744073709551616", kNone},
                                {"1e3", kNone},
                            });
}

// Commas are skipped after the first digit and before the point without any check of the grouping,
// so 1,2,3 is 123 and a trailing comma is accepted, but ,5 and 1.5, are refused. A value out of
// range isn't a failure: too large gives infinity and too small gives zero, both with their sign.
// The exponent itself may be too long for any integer type, and a zero stays zero whatever its
// exponent. Infinity and NaN are matched in any case, but the short form inf is not.
TEST(Parse, Double) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    ExpectAll<double>(TryParseDouble, {
                                          {"1.5", 1.5},
                                          {" -2.25 ", -2.25},
                                          {"0.1", 0.1},
                                          {"1e3", 1000.0},
                                          {"1E-2", 0.01},
                                          {"1e+5", 1e5},
                                          {".5", 0.5},
                                          {"5.", 5.0},
                                          {"+3", 3.0},
                                          {"-0", -0.0},
                                          {"1,234.5", 1234.5},
                                          {"1,2,3", 123.0},
                                          {"1,", 1.0},
                                          {"1,.5", 1.5},
                                          {"4.9e-324", std::numeric_limits<double>::denorm_min()},
                                          {"1e400", inf},
                                          {"-1e400", -inf},
                                          {"1e-400", 0.0},
                                          {"-1e-400", -0.0},
                                          {"1e99999999999999999999", inf},
                                          {"0.0000e99999", 0.0},
                                          {"NaN", std::numeric_limits<double>::quiet_NaN()},
                                          {"-nan", std::numeric_limits<double>::quiet_NaN()},
                                          {"Infinity", inf},
                                          {" +INFINITY ", inf},
                                          {"-Infinity", -inf},
                                          {"", kNone},
                                          {".", kNone},
                                          {"e5", kNone},
                                          {"1e", kNone},
                                          {"1e+", kNone},
                                          {"1.2.3", kNone},
                                          {",5", kNone},
                                          {"1.5,", kNone},
                                          {"1 2", kNone},
                                          {"abc", kNone},
                                          {"inf", kNone},
                                          {"0x1p3", kNone},
                                          {"1.5f", kNone},
                                          {"- 1", kNone},
                                      });
}

// 16777217 lies exactly between two floats and goes to the even one, 16777216. Values beyond the
// range of a float become infinity or zero even though a double could still hold them.
TEST(Parse, FloatRoundsOnceFromTheText) {
    ExpectAll<float>(TryParseFloat,
                     {
                         {"0.1", 0.1f},
                         {"1.5", 1.5f},
                         {"16777217", 16777216.0f},
                         {"3.4028235e38", std::numeric_limits<float>::max()},
                         {"3.5e38", std::numeric_limits<float>::infinity()},
                         {"1e-50", 0.0f},
                         // Just below the midpoint of two floats: through a double it would become
                         // the midpoint itself and then round up to the even neighbour.
                         {"1.00000017881393432617187499", std::nextafter(1.0f, 2.0f)},
                         {"1x", kNone},
                     });
}

// The sign may also follow the number, with blanks before it, but only one sign is allowed.
// Exponents, NaN and Infinity are refused. The largest accepted number is two to the power of 96
// minus 1. It and the next integer round to the same double, so the limit has to be checked on the
// digits and not on the converted result.
TEST(Parse, Decimal) {
    ExpectAll<double>(TryParseDecimal,
                      {
                          {"12.50", 12.5},
                          {" -3 ", -3.0},
                          {"5-", -5.0},
                          {" 5 - ", -5.0},
                          {"7+", 7.0},
                          {"1,000.25", 1000.25},
                          {"79228162514264337593543950335", 79228162514264337593543950335.0},
                          {"-5-", kNone},
                          {"1e5", kNone},
                          {"79228162514264337593543950336", kNone},
                          {"NaN", kNone},
                          {"Infinity", kNone},
                          {"", kNone},
                          {"5--", kNone},
                      });
}

// Case and outer blanks don't matter, but the whole word must match, and numbers aren't read as
// bools.
TEST(Parse, Bool) {
    ExpectAll<bool>(TryParseBool, {
                                      {"True", true},
                                      {"false", false},
                                      {" TRUE\t", true},
                                      {"fAlSe", false},
                                      {"yes", kNone},
                                      {"1", kNone},
                                      {"", kNone},
                                      {"Tru", kNone},
                                      {"True!", kNone},
                                  });
}

}  // namespace
