/*
 * Checks the level catalogue with its play order, and two helpers for screen size and shuffling.
 * Catalogue rows are looked up by name, while the order is a list of names indexed by the selected
 * number, counted from 1. Changing the order therefore changes which level a number opens without
 * touching the rows. Tests that need the shared GameData replace it through Reset first.
 */
#include "game/shell/GameData.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/kv/PlayerPrefs.h"
#include "game/shell/GameDataAsset.h"
#include "game/shell/GameUtilities.h"
#include "game/shell/UserData.h"
#include "gtest/gtest.h"

using game::GameData;

namespace {

GameData TwoLevels() {
    GameData d;
    d.LevelDatas = {{"emoji:🅰️", "A", 100}, {"emoji:🅱️", "B", 200}};
    d.GetDefaultLevelConfig();
    return d;
}

TEST(GameData, DefaultOrderIsTheCatalogueAsJson) {
    GameData d = TwoLevels();
    EXPECT_EQ(d.LevelConfig, R"(["A","B"])");
    EXPECT_EQ(d.ListLevelConfigs, (std::vector<std::string>{"A", "B"}));
    ASSERT_NE(d.GetLevelData("B"), nullptr);
    EXPECT_EQ(d.GetLevelData("B")->levelTimer, 200);
    // Names are matched with case, and an unknown one gives null, so callers must check the
    // result.
    EXPECT_EQ(d.GetLevelData("b"), nullptr);
}

TEST(GameData, LevelNameFollowsTheOrderForTheSelectedNumber) {
    engine::PlayerPrefs::Use(nullptr);
    GameData::Reset(TwoLevels());
    GameData& d = GameData::Instance();
    d.ListLevelConfigs = {"B", "A"};
    EXPECT_EQ(d.GetLevelName(), "B");
    game::UserData::SelectedLevel(2);
    // Number 2 reads index 1 of the order, which is "A".
    EXPECT_EQ(d.GetLevelName(), "A");
    d.ListLevelConfigs = {"B"};  // an order shorter than the catalogue names no level 2
    EXPECT_EQ(d.GetLevelName(), "");
}

TEST(GameData, LevelOrderParse) {
    // An empty array is a valid order, but one element that is not a string fails the whole parse,
    // as do an object and a cut-off array.
    struct Case {
        const char* json;
        bool ok;
    } cases[] = {{R"(["A","B"])", true}, {"[]", true}, {"", false}, {"[1]", false}, {R"({"a":1})", false}, {"[\"A\"", false}};
    for (auto c : cases) EXPECT_EQ(GameData::ParseLevelOrder(c.json).has_value(), c.ok) << c.json;
}

TEST(GameData, ShippedCatalogueHasEveryLevelInItsOrder) {
    engine::log::Quiet q;
    GameData::Reset(GameData{});
    GameData d = game::LoadGameDataAsset();
    ASSERT_EQ(d.LevelDatas.size(), 32u);
    EXPECT_EQ(d.ListLevelConfigs.size(), d.LevelDatas.size());
    // Equal sizes alone would not catch a misspelt name, so each entry is also looked up.
    for (const auto& name : d.ListLevelConfigs) EXPECT_NE(d.GetLevelData(name), nullptr) << name;
    EXPECT_EQ(d.inter_endgame_type, game::InterEndGameType::Type1);
    EXPECT_EQ(d.GetLevelData("Level1")->levelTimer, 120);
}

TEST(GameUtilities, DiagonalDecidesTabletsWithTheScreenDensity) {
    struct Case {
        // The diagonal in pixels divided by the density: 2732 by 2048 is about 3414 pixels, and at
        // 264 per inch gives 12.93.
        int w, h;
        float dpi, inches;
    } cases[] = {{2732, 2048, 264, 12.93f}, {2400, 1080, 400, 6.58f}};
    for (auto c : cases) {
        engine::Screen::Set(c.w, c.h, c.dpi);
        EXPECT_NEAR(game::GameUtilities::DeviceDiagonalSizeInInches(), c.inches, 0.01f) << c.w;
    }
    // A density of 0 makes the division yield infinity, not an exception, so callers comparing
    // sizes see an endlessly large screen.
    engine::Screen::Set(1080, 1920, 0);
    EXPECT_TRUE(std::isinf(game::GameUtilities::DeviceDiagonalSizeInInches()));
}

TEST(GameUtilities, ShuffleKeepsTheElementsAndLeavesShortListsAlone) {
    std::vector<int> empty, one{7};
    game::GameUtilities::Shuffle(empty);
    game::GameUtilities::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> v{1, 2, 3, 4, 5, 6, 7, 8};
    bool moved = false;
    // A shuffle may by chance return the starting order, so up to twenty tries are allowed before
    // the test fails.
    for (int i = 0; i < 20 && !moved; ++i) {
        game::GameUtilities::Shuffle(v);
        moved = v != std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8};
    }
    EXPECT_TRUE(moved);
    // Sorting back to the original list proves that nothing was lost or doubled.
    std::sort(v.begin(), v.end());
    EXPECT_EQ(v, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

}  // namespace
