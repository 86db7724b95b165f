/*
 * Pins the numbers and names of the word ids and supported languages, which the localization files
 * refer to. The word id tests first prove that the numbers have no gap or repeat, then compare
 * chosen members with fixed values, and finally check conversion to and from text. The language
 * test compares the enum, the ordered list and the slot lookup with one expected table, so a
 * change to one of them alone fails.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <vector>

#include "toolkit/localization/SupportedLanguages.h"
#include "toolkit/localization/WordIDs.h"

using namespace VornToolKit;
using engine::EnumToString;
using engine::EnumTryParse;

TEST(WordIDs, EveryNumberFrom0To622ExactlyOnce) {
    ASSERT_EQ(kWordIDsCount, 623);
    // One counter per number: a repeated number would leave a 2 and a gap would leave a 0.
    std::vector<int> seen(kWordIDsCount, 0);
    for (const auto& member : engine::EnumMembers<WordIDs>()) {
        const auto n = static_cast<std::int32_t>(member.value);
        // These two checks stop the test before a number outside 0 to 622 could index past the
        // counters.
        ASSERT_GE(n, 0);
        ASSERT_LT(n, kWordIDsCount) << member.name;
        ++seen[n];
    }
    for (int n = 0; n < kWordIDsCount; ++n) EXPECT_EQ(seen[n], 1) << "number " << n;
}

TEST(WordIDs, NumbersOfSingleMembersAndExpandedRanges) {
    struct Case {
        WordIDs id;
        std::int32_t number;
    };
    // The values sit at the ends of ranges and at places where the numbering jumps, where a slip
    // would shift the members that follow. For example, IDLv6_WordCharacter1 is 42 while
    // IDLv6_WordCharacter7 is 57, because other members lie between them.
    const Case cases[] = {
        {WordIDs::IDLanguage, 0},
        {WordIDs::IDUnlockDes, 10},
        {WordIDs::IDHint, 13},
        {WordIDs::IDReasonLosing, 41},
        {WordIDs::IDNONE, 105},
        {WordIDs::IDNextLevel, 180},
        {WordIDs::IDLv1_Hint1, 113},
        {WordIDs::IDLv1_Hint8, 120},
        {WordIDs::IDLv1_TextTalk_8, 423},
        {WordIDs::IDLv2_Hint10, 130},  // out of order in the table on purpose
        {WordIDs::IDLv2_Hint9, 131},
        {WordIDs::IDLv5_Content9, 153},
        {WordIDs::IDLv6_WordCharacter1, 42},
        {WordIDs::IDLv6_WordShowAnswer_1_3, 48},
        {WordIDs::IDLv6_WordCharacter7, 57},
        {WordIDs::IDLv6_WordChooseAnswer_2_1, 58},
        {WordIDs::IDLv6_WordChooseAnswer_4_2, 65},
        {WordIDs::IDLv6_WordChooseAnswer_7_3, 75},
        {WordIDs::IDLv6_WordShowAnswer_2_1, 76},
        {WordIDs::IDLv6_WordShowAnswer_7_3, 93},
        {WordIDs::IDLv9_TextTalk2_3_4, 216},
        {WordIDs::IDLv9_TextTalk11, 223},
        {WordIDs::IDLv12_Hint2_3_4_5_16, 269},
        {WordIDs::IDLv12_Hint17, 280},
        {WordIDs::IDLv12_TextTalk_19, 310},
        {WordIDs::IDLv19_TextTalk_7_2, 363},
        {WordIDs::IDLv26_TextTalk_Bonus1, 392},
        {WordIDs::IDLv26_TextTalk16, 399},
        {WordIDs::IDLv26_Hint16, 415},
        {WordIDs::IDLv29_TextTalk_6, 471},
        {WordIDs::IDLv53_TextTalk_11, 557},
        {WordIDs::IDLv54_TheNextDay, 618},
        {WordIDs::IDLv56_TextOutro_Lose, 622},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<std::int32_t>(c.id), c.number) << EnumToString(c.id);
}

TEST(WordIDs, ReservedNumbersHaveNamedMembers) {
    // Each of these numbers has a member named after it, so number 11 converts to IDReserved11 and
    // not to bare digits.
    for (int n : {11, 12, 15, 19, 20, 21, 445})
        EXPECT_EQ(EnumToString(static_cast<WordIDs>(n)), "IDReserved" + std::to_string(n));
}

TEST(WordIDs, NamesAreDistinctEvenIgnoringLetterCase) {
    // Parsing can ignore letter case, so two names that differ in case alone would make such a
    // lookup ambiguous.
    std::set<std::string> lowered;
    for (const auto& member : engine::EnumMembers<WordIDs>()) {
        std::string name(member.name);
        // The cast to unsigned char is needed because tolower is undefined for negative values
        // other than EOF, and char may be signed.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_TRUE(lowered.insert(name).second) << member.name;
        EXPECT_EQ(EnumTryParse<WordIDs>(member.name), member.value);
    }
}

TEST(WordIDs, ParsingHonoursOrIgnoresLetterCase) {
    EXPECT_EQ(EnumTryParse<WordIDs>("idhome", true), WordIDs::IDHome);
    EXPECT_EQ(EnumTryParse<WordIDs>("IDLV12_HINT2_3_4_5_16", true), WordIDs::IDLv12_Hint2_3_4_5_16);
    EXPECT_EQ(EnumTryParse<WordIDs>("idhome", false), std::nullopt);
    // A prefix of a name is no match, even when letter case is ignored.
    EXPECT_EQ(EnumTryParse<WordIDs>("IDHom", true), std::nullopt);
    // 623 is one past the last member, and a value without a name converts to its digits.
    EXPECT_EQ(EnumToString(static_cast<WordIDs>(623)), "623");
}

TEST(SupportedLanguages, NumbersNamesAndOrder) {
    const std::pair<int, std::string_view> expected[] = {
        {1, "Arabic"},   {6, "Chinese"},     {10, "English"}, {14, "French"},
        {15, "German"},  {20, "Indonesian"}, {21, "Italian"}, {22, "Japanese"},
        {23, "Korean"},  {28, "Portuguese"}, {30, "Russian"}, {34, "Spanish"},
        {37, "Turkish"}, {39, "Vietnamese"},
    };
    // The sizes must agree before the loop uses one index for both lists.
    ASSERT_EQ(kSupportedLanguages.size(), std::size(expected));
    ASSERT_EQ(engine::EnumMembers<SupportedLanguages>().size(), std::size(expected));
    for (std::size_t i = 0; i < kSupportedLanguages.size(); ++i) {
        EXPECT_EQ(static_cast<int>(kSupportedLanguages[i]), expected[i].first);
        EXPECT_EQ(EnumToString(kSupportedLanguages[i]), expected[i].second);
        // The slot is the position in the list and not the language's number: English has number
        // 10 but slot 2.
        EXPECT_EQ(LanguageSlot(kSupportedLanguages[i]), static_cast<int>(i));
    }
    EXPECT_EQ(EnumTryParse<SupportedLanguages>("vietnamese", true), SupportedLanguages::Vietnamese);
    // 0 and -1 lie below the first number, 2 falls in the gap between Arabic and Chinese, and 40
    // and 41 lie above Vietnamese at 39.
    for (int code : {0, 40, 41, -1, 2}) EXPECT_FALSE(IsSupportedLanguage(code)) << code;
}
