/*
 * Runs remote settings through their whole path: the values of an asset are registered as
 * defaults, a fetch is served from JSON text, and the outcome is written back into the same copy.
 * Values travel as text. One that parses replaces the asset's value, while one that does not
 * leaves it alone and logs an error naming its key. A level order must also fit the catalogue
 * before it replaces the current one.
 */
#include "engine/kv/PlayerPrefs.h"
#include "game/shell/GameData.h"
#include "game/shell/GameDataRemote.h"
#include "game/shell/UserData.h"
#include "tests/support/RemoteConfigFixture.h"

using game::GameData;
using game::InterEndGameType;

namespace {

// An asset of two levels whose knobs all differ from the code defaults.
GameData Asset() {
    GameData d;
    d.LevelDatas = {{"", "A", 100}, {"", "B", 200}};
    // Derives the order from the rows, so it must come after they are assigned: here it gives
    // ["A","B"].
    d.GetDefaultLevelConfig();
    d.enableMrecAds = false;
    d.enableNativeCollap = true;
    d.inter_endgame_type = InterEndGameType::Type2;
    d.native_home_show_first = 3;
    d.native_home_frequency = 4;
    d.native_win_show_first = 5;
    d.native_win_frequency = 6;
    d.inter_choose_level_show_start = 7;
    // 1.5 has an exact binary form, so it can be registered as "1.5" and compared with plain
    // equality later.
    d.buttonCloseNativeSize = 1.5f;
    return d;
}

class GameDataRemoteTest : public vorn::testing::RemoteConfigTest {
  protected:
    // Registers the asset's defaults, fetches `entries` and applies the result to a copy of it.
    GameData Apply(const std::string& entries) {
        // A new remote for each call lets the table tests call Apply repeatedly without values
        // left over from the previous row.
        NewRemote();
        Serve(entries);
        GameData data = Asset();
        // Defaults go in before the run, so keys absent from `entries` still have the asset's
        // value when the result is applied.
        game::SetDefaultConfigs(data, *remote_);
        // EXPECT and not ASSERT, because a fatal check returns without a value and so does not
        // compile in a function that returns GameData.
        EXPECT_TRUE(Run());
        EXPECT_TRUE(remote_->IsFetchSuccess());
        game::UpdateConfigsFromRemote(data, *remote_);
        return data;
    }
};

TEST_F(GameDataRemoteTest, DefaultsAreTheAssetValuesInOrder) {
    auto& service = Wrap();
    GameData data = Asset();
    game::SetDefaultConfigs(data, *remote_);
    ASSERT_TRUE(Run());
    std::vector<std::pair<std::string, std::string>> first;
    // Compares by position, so a changed registration order fails as well as a changed value. At
    // least ten registrations must exist, as the index is not checked.
    for (std::size_t i = 0; i < 10; ++i)
        first.emplace_back(service.registered[i].key, service.registered[i].value);
    // Shows the text form of each kind: booleans as "True" or "False", the policy as its member
    // name, and the level order as a JSON array.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"inter_endgame_type", "Type2"},        {"enable_mrec_ads", "False"},
        {"enable_native_collap", "True"},       {"button_close_native_size", "1.5"},
        {"native_home_show_first", "3"},        {"native_home_frequency", "4"},
        {"inter_choose_level_show_start", "7"}, {"native_win_show_first", "5"},
        {"native_win_frequency", "6"},          {"order_level", R"(["A","B"])"}};
    EXPECT_EQ(first, expected);
}

TEST_F(GameDataRemoteTest, NoFetchedValuesKeepTheAsset) {
    vorn::testing::LineCapture log;
    // The fetch succeeds but brings no keys, which is a normal case: every knob stays as it was
    // and nothing is logged as an error.
    GameData d = Apply("{}");
    GameData a = Asset();
    EXPECT_EQ(d.enableMrecAds, a.enableMrecAds);
    EXPECT_EQ(d.enableNativeCollap, a.enableNativeCollap);
    EXPECT_EQ(d.inter_endgame_type, a.inter_endgame_type);
    EXPECT_EQ(d.native_home_show_first, a.native_home_show_first);
    EXPECT_EQ(d.native_home_frequency, a.native_home_frequency);
    EXPECT_EQ(d.native_win_show_first, a.native_win_show_first);
    EXPECT_EQ(d.native_win_frequency, a.native_win_frequency);
    EXPECT_EQ(d.inter_choose_level_show_start, a.inter_choose_level_show_start);
    EXPECT_EQ(d.buttonCloseNativeSize, a.buttonCloseNativeSize);
    EXPECT_EQ(d.LevelConfig, a.LevelConfig);
    EXPECT_EQ(d.ListLevelConfigs, a.ListLevelConfigs);
    EXPECT_EQ(log.Count(engine::log::Level::Error, ""), 0u);
}

TEST_F(GameDataRemoteTest, FetchedValuesReplaceTheKnobs) {
    // Each value differs from the asset's, so a knob that was skipped would show. Booleans are
    // read in either case of the first letter, "True" and "false".
    GameData d = Apply(
        R"({"enable_mrec_ads": "True", "enable_native_collap": "false", "inter_endgame_type": "None",
        "native_home_show_first": "0", "native_home_frequency": "-2", "native_win_show_first": "11",
        "native_win_frequency": "12", "inter_choose_level_show_start": "13", "button_close_native_size": "0.75"})");
    EXPECT_TRUE(d.enableMrecAds);
    EXPECT_FALSE(d.enableNativeCollap);
    EXPECT_EQ(d.inter_endgame_type, InterEndGameType::None);
    // Zero is a real value and replaces the asset's 3; it does not mean "not set".
    EXPECT_EQ(d.native_home_show_first, 0);
    EXPECT_EQ(d.native_home_frequency, -2);  // stored without a range check
    EXPECT_EQ(d.native_win_show_first, 11);
    EXPECT_EQ(d.native_win_frequency, 12);
    EXPECT_EQ(d.inter_choose_level_show_start, 13);
    EXPECT_FLOAT_EQ(d.buttonCloseNativeSize, 0.75f);
}

TEST_F(GameDataRemoteTest, PolicyIsParsedByMemberNameOrNumber) {
    // Names must match exactly, so "type1" is refused, and a number must belong to a member: "0"
    // gives None but "5" is refused. Refused rows end as Type2, the asset's value.
    struct Case {
        const char* remote;
        InterEndGameType result;
        bool error;
    } cases[] = {
        {"Type1", InterEndGameType::Type1, false}, {"0", InterEndGameType::None, false},
        {"type1", InterEndGameType::Type2, true},  {"Type3", InterEndGameType::Type2, true},
        {"5", InterEndGameType::Type2, true},      {"", InterEndGameType::Type2, true},
    };
    for (const auto& c : cases) {
        vorn::testing::LineCapture log;
        GameData d = Apply(std::string(R"({"inter_endgame_type": ")") + c.remote + "\"}");
        EXPECT_EQ(d.inter_endgame_type, c.result) << c.remote;
        // Searches for the key with its quotes and expects exactly one error for a refused row,
        // none for an accepted one.
        EXPECT_EQ(log.Count(engine::log::Level::Error, "\"inter_endgame_type\""), c.error ? 1u : 0u)
            << c.remote;
    }
}

TEST_F(GameDataRemoteTest, RemoteOrderRenumbersTheLevels) {
    engine::PlayerPrefs::Use(nullptr);
    // The stored choice is a position, not a name. Position 1 meant "A" in the asset's order and
    // means "B" after the remote order, while the number itself stays 1.
    game::UserData::SelectedLevel(1);
    GameData::Reset(Apply(R"({"order_level": "[\"B\",\"A\"]"})"));
    EXPECT_EQ(GameData::Instance().ListLevelConfigs, (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(GameData::Instance().LevelConfig, R"(["B","A"])");
    EXPECT_EQ(GameData::Instance().GetLevelName(), "B");
    EXPECT_EQ(game::UserData::SelectedLevel(), 1);
}

// An order must name every catalogue level and no unknown one, matching case; repeats are allowed,
// so A, B, A gives three entries. LevelConfig takes the remote text even when the order is
// refused, so the two fields can disagree afterwards. Empty text keeps the order without an error.
TEST_F(GameDataRemoteTest, OrdersThatDoNotFitTheCatalogueAreRejected) {
    const std::vector<std::string> kept = {"A", "B"};
    struct Case {
        const char* remote;  // JSON text of the remote value
        std::vector<std::string> order;
        const char* config;
        bool error;
    } cases[] = {
        {R"("")", kept, "", false},
        {R"("[\"A\",\"B\",\"A\"]")", {"A", "B", "A"}, R"(["A","B","A"])", false},
        {R"("[\"A\",\"C\"]")", kept, R"(["A","C"])", true},
        {R"("[\"B\"]")", kept, R"(["B"])", true},
        {R"("[\"a\",\"B\"]")", kept, R"(["a","B"])", true},
        {R"("not json")", kept, "not json", true},
        {R"("[\"A\",2]")", kept, R"(["A",2])", true},
    };
    for (const auto& c : cases) {
        vorn::testing::LineCapture log;
        // The row supplies its own quotes, unlike the policy test, because the order is a JSON
        // array packed inside a JSON string.
        GameData d = Apply(std::string(R"({"order_level": )") + c.remote + "}");
        EXPECT_EQ(d.ListLevelConfigs, c.order) << c.remote;
        EXPECT_EQ(d.LevelConfig, c.config) << c.remote;
        EXPECT_EQ(log.Count(engine::log::Level::Error, "\"order_level\""), c.error ? 1u : 0u)
            << c.remote;
    }
}

TEST_F(GameDataRemoteTest, UnreadableNumbersKeepTheAssetValues) {
    vorn::testing::LineCapture log;
    GameData d = Apply(
        R"({"native_win_frequency": "abc", "button_close_native_size": "big", "enable_mrec_ads": "yes"})");
    EXPECT_EQ(d.native_win_frequency, 6);
    EXPECT_FLOAT_EQ(d.buttonCloseNativeSize, 1.5f);
    EXPECT_FALSE(d.enableMrecAds);
    // One error for each of the three keys shows that a bad value does not stop the ones after it
    // from being read.
    EXPECT_EQ(log.Count(engine::log::Level::Error, "\"native_win_frequency\""), 1u);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "\"button_close_native_size\""), 1u);
    EXPECT_EQ(log.Count(engine::log::Level::Error, "\"enable_mrec_ads\""), 1u);
}

}  // namespace
