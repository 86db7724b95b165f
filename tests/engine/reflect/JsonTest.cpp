/*
 * Checks that the JSON parser turns good text into a tree of typed values, and bad text into a
 * null document with a line, a column and a reason. All tests go through one small helper that
 * hides the error argument where success is expected. Besides plain values they probe the limits:
 * integer range, escapes, repeated names, large containers and nesting depth.
 */
#include <gtest/gtest.h>

#include "engine/reflect/Json.h"

namespace reflect_test {
namespace {

using engine::reflect::json::Document;
using engine::reflect::json::Type;

// Callers that expect success can leave out the error. When one is passed it is overwritten on
// success as well as on failure, so no message from an earlier call lingers in it.
std::unique_ptr<Document> Parse(std::string text, Document::Error* error = nullptr) {
    Document::Error e;
    auto doc = Document::Parse(std::move(text), e);
    if (error) *error = e;
    return doc;
}

TEST(Json, ReadsValuesOfEveryKind) {
    // The three leading bytes are a UTF-8 byte order mark, which the parser has to skip.
    auto doc = Parse("\xEF\xBB\xBF{\"a\": [1, -2, 3.5, 1e2, true, false, null, \"s\", {}, []], \"b\": {\"c\": 9223372036854775807}}");
    ASSERT_NE(doc, nullptr);
    const auto& root = doc->root();
    ASSERT_EQ(root.type, Type::Object);
    const auto* a = root.Find("a");
    // The conditions run in order, so a missing member fails the check without being dereferenced,
    // and the size guards the indexing below.
    ASSERT_TRUE(a && a->type == Type::Array && a->size == 10);
    EXPECT_EQ(a->items[0].integer, 1);
    EXPECT_EQ(a->items[1].integer, -2);
    EXPECT_EQ(a->items[2].type, Type::Float);
    EXPECT_DOUBLE_EQ(a->items[2].number, 3.5);
    // 1e2 is a whole number, but being written with an exponent makes it a Float.
    EXPECT_EQ(a->items[3].type, Type::Float);
    EXPECT_TRUE(a->items[4].boolean);
    EXPECT_FALSE(a->items[5].boolean);
    EXPECT_EQ(a->items[6].type, Type::Null);
    EXPECT_EQ(a->items[7].string(), "s");
    EXPECT_EQ(a->items[8].size, 0u);
    EXPECT_EQ(a->items[9].size, 0u);
    // The largest signed 64-bit value must come back exactly; passing through a double would round
    // it up to 9223372036854775808.
    EXPECT_EQ(root.Find("b")->Find("c")->integer, 9223372036854775807);
    EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(Json, DecodesEscapesAndKeepsMemberOrder) {
    auto doc = Parse(R"({"z": "a\"b\\c\/\n\t\u00e9\u20ac\ud83d\ude00", "y": 1, "x": 2, "k": "한국어 \ud55c"})");
    ASSERT_NE(doc, nullptr);
    const auto& root = doc->root();
    EXPECT_EQ(root.members[0].value.string(), "a\"b\\c/\n\t\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(root.members[1].key, "y");
    EXPECT_EQ(root.members[2].key, "x");
    EXPECT_EQ(root.Find("k")->string(), "한국어 한");  // UTF-8 kept as it is, and decoded
    auto big = Parse("[123456789012345678901234567890]");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->root().items[0].type, Type::Float);  // too big for an integer
}

// The text is a view because one case holds a NUL byte, at which a plain C string would end. Lines
// and columns count from 1, and what needs to be only a part of the message.
struct Bad {
    std::string_view text;
    std::size_t line, column;
    const char* what;
};

TEST(Json, BadSyntaxNamesLineColumnAndProblem) {
    using namespace std::string_view_literals;
    const Bad cases[] = {
        {"", 1, 1, "the document is empty"},
        {"[1, 2", 1, 6, "missing a comma or ']'"},
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", 3, 6, "a member name is repeated: \"a\""},
        {"{\"a\" 1}", 1, 6, "missing a colon"},
        {"{a: 1}", 1, 2, "missing a name for object member"},
        {"[01]", 1, 3, "missing a comma or ']'"},
        {"[1.]", 1, 4, "fraction"},
        {"[-]", 1, 3, "invalid value"},
        {"[tru]", 1, 5, "invalid value"},
        {"\"abc", 1, 5, "missing a closing quotation mark"},
        {"\"a\nb\"", 1, 3, "a control character inside a string"},
        {"\"\\x\"", 1, 2, "invalid escape"},
        {"\"\\ud800\"", 1, 2, "surrogate"},
        {"[\"ok\", \"\\udc00\"]", 1, 9, "a lone surrogate"},
        {"[1]\0 2"sv, 1, 4, "a NUL byte"},
        {"[1] 2", 1, 5, "must not be followed by other values"},
        {"[1,]", 1, 4, "invalid value"},
    };
    for (const Bad& c : cases) {
        Document::Error e;
        EXPECT_EQ(Parse(std::string(c.text), &e), nullptr) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.column, c.column) << c.text;
        EXPECT_NE(e.what.find(c.what), std::string::npos) << c.text << ": " << e.what;
    }
}

TEST(Json, LargeContainersAndNamesAlike) {
    std::string list = "[";  // larger than one arena block
    for (int i = 0; i < 20000; ++i) list += (i ? "," : "") + std::to_string(i);
    auto doc = Parse(list + "]");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->root().size, 20000u);
    EXPECT_EQ(doc->root().items[19999].integer, 19999);
    // Names of one length: each is compared with all before it.
    std::string object = "{";
    // Gives k1000x to k1099x, equal in length and in first and last letter, so only the middle
    // digits tell them apart.
    for (int i = 0; i < 100; ++i) object += (i ? ", \"k" : "\"k") + std::to_string(1000 + i) + "x\": " + std::to_string(i);
    doc = Parse(object + "}");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->root().Find("k1050x")->integer, 50);
    Document::Error e;
    // The string was never closed itself, since the brace above went into a temporary, so another
    // member can be appended here.
    EXPECT_EQ(Parse(object + ", \"k1042x\": 1}", &e), nullptr);
    EXPECT_EQ(e.what, "a member name is repeated: \"k1042x\"");
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
    Document::Error e;
    // The brackets are never closed either, but the depth limit must be hit before the end of the
    // text is.
    EXPECT_EQ(Parse(std::string(100000, '['), &e), nullptr);
    EXPECT_EQ(e.what, "nested too deeply");
    std::string objects;
    for (int i = 0; i < 300; ++i) objects += "{\"a\":";
    EXPECT_EQ(Parse(objects, &e), nullptr);
    EXPECT_EQ(e.what, "nested too deeply");
    // The limit is exact: 256 levels are read and 257 are refused.
    EXPECT_NE(Parse(std::string(256, '[') + std::string(256, ']')), nullptr);
    EXPECT_EQ(Parse(std::string(257, '[') + std::string(257, ']')), nullptr);
}

}  // namespace
}  // namespace reflect_test
