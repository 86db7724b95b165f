/*
 * Checks turning enum values into text and back through a name table that an enum supplies by
 * specialising EnumNames. Lookups that work in constant expressions are checked with
 * static_assert, so a break there stops the build, while the conversions to and from strings run
 * as tests. The three enums differ in what they stress: a plain run of values, a signed type with
 * a duplicate and a negative value, and an unsigned one-byte type with narrow limits.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "engine/text/Enum.h"

enum class Color { Red, Green, Blue };
// Alias repeats the value of First, so a lookup by value finds two rows and the order of the table
// decides which name wins.
enum class Sparse : short { First = 5, Minus = -2, Alias = 5 };
enum class Small : std::uint8_t { One = 1 };

// The tables must come before the first use of EnumNames for these enums, since specialising a
// template after it was instantiated is ill-formed.
template <>
struct engine::EnumNames<Color> {
    static constexpr engine::EnumMember<Color> members[] = {
        {Color::Red, "Red"}, {Color::Green, "Green"}, {Color::Blue, "Blue"}};
};
template <>
struct engine::EnumNames<Sparse> {
    static constexpr engine::EnumMember<Sparse> members[] = {
        {Sparse::First, "First"}, {Sparse::Minus, "Minus"}, {Sparse::Alias, "Alias"}};
};
template <>
struct engine::EnumNames<Small> {
    static constexpr engine::EnumMember<Small> members[] = {{Small::One, "One"}};
};

namespace {

using engine::EnumToString;
using engine::EnumTryParse;

static_assert(engine::EnumFind(Color::Blue)->name == "Blue");
static_assert(engine::EnumFind(static_cast<Color>(3)) == nullptr);
static_assert(engine::EnumFind(static_cast<Color>(-1)) == nullptr);
static_assert(engine::EnumMembers<Sparse>().front().value == Sparse::First);
static_assert(!engine::NamedEnum<int>);

TEST(Enum, ToStringGivesTheFirstDeclaredNameOrTheNumber) {
    EXPECT_EQ(EnumToString(Color::Green), "Green");
    EXPECT_EQ(EnumToString(static_cast<Color>(7)), "7");
    EXPECT_EQ(EnumToString(static_cast<Color>(-1)), "-1");
    EXPECT_EQ(EnumToString(Sparse::Minus), "Minus");
    // Both names stand for 5 and the value alone can't tell them apart, so the earlier row gives
    // the text.
    EXPECT_EQ(EnumToString(Sparse::Alias), "First");
    EXPECT_EQ(EnumToString(static_cast<Sparse>(100)), "100");
    // The underlying type is a character type, so 200 has to be widened to print as digits.
    EXPECT_EQ(EnumToString(static_cast<Small>(200)), "200");
}

// Blanks around the text are dropped, but blanks inside it make it fail. A number needs no
// matching member: 7 and -1 come back as unnamed values, while 99999999999 fails because it
// doesn't fit an int.
TEST(Enum, TryParseTakesNamesAndNumbers) {
    struct Case {
        const char* text;
        bool ignoreCase;
        std::optional<Color> want;
    } cases[] = {
        {"Green", false, Color::Green},
        {" Blue\t", false, Color::Blue},
        {"green", false, std::nullopt},
        {"green", true, Color::Green},
        {"BLUE", true, Color::Blue},
        {"1", false, Color::Green},
        {" +2 ", false, Color::Blue},
        {"7", false, static_cast<Color>(7)},
        {"-1", false, static_cast<Color>(-1)},
        {"002", false, Color::Blue},
        {"", false, std::nullopt},
        {"   ", true, std::nullopt},
        {"Gr een", false, std::nullopt},
        {"Red,Green", false, std::nullopt},
        {"Greenish", true, std::nullopt},
        {"1.0", false, std::nullopt},
        {"0x1", false, std::nullopt},
        {"-", false, std::nullopt},
        {"99999999999", false, std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EnumTryParse<Color>(c.text, c.ignoreCase), c.want) << '"' << c.text << '"';
    }
}

TEST(Enum, NumbersMustFitTheUnderlyingType) {
    EXPECT_EQ(EnumTryParse<Small>("255"), static_cast<Small>(255));
    EXPECT_EQ(EnumTryParse<Small>("256"), std::nullopt);
    EXPECT_EQ(EnumTryParse<Small>("-1"), std::nullopt);
    EXPECT_EQ(EnumTryParse<Sparse>("-32768"), static_cast<Sparse>(-32768));
    EXPECT_EQ(EnumTryParse<Sparse>("32768"), std::nullopt);
    EXPECT_EQ(EnumTryParse<Sparse>("Alias"), Sparse::Alias);
}

TEST(Enum, MembersKeepDeclarationOrder) {
    const auto members = engine::EnumMembers<Sparse>();
    ASSERT_EQ(members.size(), 3u);
    EXPECT_EQ(members[0].name, "First");
    EXPECT_EQ(members[1].name, "Minus");
    EXPECT_EQ(members[2].name, "Alias");
    EXPECT_TRUE(engine::EnumIsDefined(Sparse::Minus));
    EXPECT_FALSE(engine::EnumIsDefined(static_cast<Sparse>(0)));
}

}  // namespace
