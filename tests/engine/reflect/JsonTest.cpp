#include <gtest/gtest.h>

#include "engine/reflect/Json.h"

namespace reflect_test {
namespace {

using engine::reflect::json::Document;
using engine::reflect::json::Type;

std::unique_ptr<Document> Parse(std::string text, Document::Error* error = nullptr) {
    Document::Error e;
    auto doc = Document::Parse(std::move(text), e);
    if (error) *error = e;
    return doc;
}

TEST(Json, ReadsValuesOfEveryKind) {
    auto doc = Parse("\xEF\xBB\xBF{\"a\": [1, -2, 3.5, 1e2, true, false, null, \"s\", {}, []], \"b\": {\"c\": 9223372036854775807}}");
    ASSERT_NE(doc, nullptr);
    const auto& root = doc->root();
    ASSERT_EQ(root.type, Type::Object);
    const auto* a = root.Find("a");
    ASSERT_TRUE(a && a->type == Type::Array && a->size == 10);
    EXPECT_EQ(a->items[0].integer, 1);
    EXPECT_EQ(a->items[1].integer, -2);
    EXPECT_EQ(a->items[2].type, Type::Float);
    EXPECT_DOUBLE_EQ(a->items[2].number, 3.5);
    EXPECT_EQ(a->items[3].type, Type::Float);
    EXPECT_TRUE(a->items[4].boolean);
    EXPECT_FALSE(a->items[5].boolean);
    EXPECT_EQ(a->items[6].type, Type::Null);
    EXPECT_EQ(a->items[7].string(), "s");
    EXPECT_EQ(a->items[8].size, 0u);
    EXPECT_EQ(a->items[9].size, 0u);
    EXPECT_EQ(root.Find("b")->Find("c")->integer, 9223372036854775807);
    EXPECT_EQ(root.Find("missing"), nullptr);
}

TEST(Json, DecodesEscapesAndKeepsMemberOrder) {
    auto doc = Parse(R"({"z": "a\"b\\c\/\n\t\u00e9\u20ac\ud83d\ude00", "y": 1, "x": 2})");
    ASSERT_NE(doc, nullptr);
    const auto& root = doc->root();
    EXPECT_EQ(root.members[0].value.string(), "a\"b\\c/\n\t\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80");
    EXPECT_EQ(root.members[1].key, "y");
    EXPECT_EQ(root.members[2].key, "x");
    auto big = Parse("[123456789012345678901234567890]");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->root().items[0].type, Type::Float);  // too big for an integer
}

struct Bad {
    const char* text;
    std::size_t line, column;
    const char* what;
};

TEST(Json, BadSyntaxNamesLineColumnAndProblem) {
    const Bad cases[] = {
        {"", 1, 1, "unexpected end of input"},
        {"[1, 2", 1, 6, "expected ',' or ']'"},
        {"{\n  \"a\": 1,\n  \"a\": 2\n}", 3, 6, "a member name is repeated"},
        {"{\"a\" 1}", 1, 6, "expected ':'"},
        {"{a: 1}", 1, 2, "expected a member name in double quotes"},
        {"[01]", 1, 3, "expected ',' or ']'"},
        {"[1.]", 1, 4, "invalid number"},
        {"[-]", 1, 3, "invalid number"},
        {"[tru]", 1, 2, "invalid literal"},
        {"\"abc", 1, 5, "a string is not closed"},
        {"\"a\nb\"", 1, 3, "a control character inside a string"},
        {"\"\\x\"", 1, 4, "an unknown escape in a string"},
        {"\"\\ud800\"", 1, 8, "a lone surrogate"},
        {"[1] 2", 1, 5, "unexpected text after the document"},
        {"[1,]", 1, 4, "unexpected character"},
    };
    for (const Bad& c : cases) {
        Document::Error e;
        EXPECT_EQ(Parse(c.text, &e), nullptr) << c.text;
        EXPECT_EQ(e.line, c.line) << c.text;
        EXPECT_EQ(e.column, c.column) << c.text;
        EXPECT_NE(e.what.find(c.what), std::string::npos) << c.text << ": " << e.what;
    }
}

TEST(Json, DeepNestingIsRefusedNotACrash) {
    Document::Error e;
    EXPECT_EQ(Parse(std::string(100000, '['), &e), nullptr);
    EXPECT_EQ(e.what, "nested too deeply");
    EXPECT_NE(Parse(std::string(200, '[') + std::string(200, ']')), nullptr);
}

}  // namespace
}  // namespace reflect_test
