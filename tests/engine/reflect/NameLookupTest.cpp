#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/IdTable.h"
#include "engine/reflect/Names.h"

namespace reflect_test {
namespace {

using engine::reflect::IdTable;
using engine::reflect::SameName;

// Every length the word-wise comparison treats differently, with a difference at each byte.
TEST(NameLookup, SameNameComparesEveryByteOfEveryLength) {
    for (std::size_t n = 0; n <= 24; ++n) {
        std::string a;
        for (std::size_t i = 0; i < n; ++i) a += static_cast<char>('a' + i);
        EXPECT_TRUE(SameName(a, std::string(a))) << n;
        EXPECT_FALSE(SameName(a, a + "z")) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::string b = a;
            b[i] = 'Z';
            EXPECT_FALSE(SameName(a, b)) << n << " at " << i;
        }
    }
}

TEST(NameLookup, IdsAreNumberedInOrderAndRepeatsRefused) {
    IdTable ids;
    EXPECT_EQ(ids.Find("a"), IdTable::kNone);
    std::vector<std::string> names(5000);  // enough to grow the table several times
    for (int i = 0; i < 5000; ++i) names[static_cast<std::size_t>(i)] = "id" + std::to_string(i);
    for (int i = 0; i < 5000; ++i) ASSERT_EQ(ids.Add(names[static_cast<std::size_t>(i)]), i);
    EXPECT_EQ(ids.Add("id42"), IdTable::kNone);
    EXPECT_EQ(ids.size(), 5000u);
    for (int i = 0; i < 5000; i += 7) EXPECT_EQ(ids.Find(names[static_cast<std::size_t>(i)]), i);
    EXPECT_EQ(ids.Find("id5000"), IdTable::kNone);
    EXPECT_EQ(ids.Find("id"), IdTable::kNone);
    EXPECT_EQ(ids.Add(""), 5000);  // the table itself does not judge names
}

}  // namespace
}  // namespace reflect_test
