/*
 * Tests the JSON text writer by reading its output back with nlohmann::json. Strings must come out
 * as valid JSON even when the input is broken UTF-8, and numbers must keep their exact value. The
 * UTF-16 length is checked on the same inputs.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "sdk/firebase/JsonText.h"

namespace {

namespace json_text = sdk::firebase::json_text;

struct TextCase {
    const char* name;
    std::string in;
    std::string decoded;  // what a JSON reader gets back
    // Expected UTF-16 code units of the input, with one for each replacement character that a bad
    // byte turns into.
    std::size_t units;
};

class JsonStringTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(JsonStringTest, AlwaysValidJsonThatReadsBack) {
    std::string out;
    json_text::AppendString(out, GetParam().in);
    ASSERT_TRUE(nlohmann::json::accept(out)) << out;
    EXPECT_EQ(nlohmann::json::parse(out).get<std::string>(), GetParam().decoded);
    EXPECT_EQ(json_text::Utf16Length(GetParam().in), GetParam().units);
}

// U+FFFD, the replacement character, as its three UTF-8 bytes.
const std::string kFffd = "\xEF\xBF\xBD";

// In the broken inputs each bad byte gives its own replacement: the cut-off E4 B8 becomes two, and
// the encoded surrogate ED A0 80 three. Astral is one character of four bytes but two units, a
// surrogate pair.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonStringTest,
    ::testing::Values(TextCase{"Plain", "level_3", "level_3", 7},
                      TextCase{"Escapes", "a\"b\\c\n\t\x01", "a\"b\\c\n\t\x01", 8},
                      TextCase{"MultiByte", "caf\xC3\xA9 \xE4\xB8\xAD", "caf\xC3\xA9 \xE4\xB8\xAD",
                               6},
                      TextCase{"Astral", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", 2},
                      TextCase{"LoneByte", "a\xFFz", "a" + kFffd + "z", 3},
                      TextCase{"Truncated", "a\xE4\xB8", "a" + kFffd + kFffd, 3},
                      TextCase{"Overlong", "\xC0\x80", kFffd + kFffd, 2},
                      TextCase{"Surrogate", "\xED\xA0\x80", kFffd + kFffd + kFffd, 3},
                      TextCase{"RealReplacement", kFffd, kFffd, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonNumbers, ReadBackExactly) {
    for (double d : {0.1, 0.002, 1e300, -2.5, 65.0}) {
        std::string out;
        json_text::AppendNumber(out, d);
        EXPECT_EQ(nlohmann::json::parse(out).get<double>(), d) << out;
    }
    std::string out;
    // The magnitude is 2^53 + 1, which a double cannot hold, so a detour through double would
    // change the last digit.
    json_text::AppendNumber(out, std::int64_t{-9007199254740993});
    EXPECT_EQ(out, "-9007199254740993");
}

}  // namespace
