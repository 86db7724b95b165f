/*
 * Checks how settings and level progress are kept in PlayerPrefs, both through the UserData
 * accessors and by reading the raw keys. Each test starts from an empty store and a catalogue of
 * five levels, because selecting a level depends on the catalogue's size. Store, catalogue and
 * change signals are static, so SetUp resets the first two, and a test that adds listeners has to
 * remove them.
 */
#include "game/shell/UserData.h"

#include "engine/kv/PlayerPrefs.h"
#include "game/shell/GameData.h"
#include "tests/support/HeadlessFixture.h"

using game::LevelState;
using game::UserData;
using engine::PlayerPrefs;

namespace {

class UserDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        PlayerPrefs::Use(nullptr);  // a fresh install
        game::GameData data;
        for (int i = 1; i <= 5; ++i) data.LevelDatas.push_back({"", "L" + std::to_string(i), 180});
        data.GetDefaultLevelConfig();
        game::GameData::Reset(std::move(data));
    }
};

TEST_F(UserDataTest, FreshInstallDefaults) {
    EXPECT_TRUE(UserData::soundOn());
    EXPECT_TRUE(UserData::musicOn());
    EXPECT_TRUE(UserData::vibrateOn());
    EXPECT_TRUE(UserData::hide_native_when_show_popup());
    EXPECT_EQ(UserData::Hint(), 1);
    EXPECT_EQ(UserData::AmountRewardVideo(), 0);
    EXPECT_FALSE(UserData::OfflinePlay());
    EXPECT_TRUE(UserData::LevelLimitTime());
    EXPECT_FALSE(UserData::debug_mode());
    EXPECT_EQ(UserData::SelectedLevel(), 1);
    // Starts at 2 because asking whether level 1 is unlocked writes to the store.
    for (int level = 2; level <= 5; ++level) {
        EXPECT_FALSE(UserData::GetLevelState(LevelState::LevelUnlock, level));
        EXPECT_FALSE(UserData::GetLevelState(LevelState::LevelPlayedYet, level));
    }
}

TEST_F(UserDataTest, StoredFormatUsesMemberNamesAndOneForTrue) {
    UserData::soundOn(false);
    UserData::Hint(3);
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(PlayerPrefs::GetInt("KeySound", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("KeyUserHint", -1), 3);
    // A value other than 0 or 1 in a bool slot reads false; what an older version wrote is read.
    PlayerPrefs::SetInt("KeyMusic", 2);
    EXPECT_FALSE(UserData::musicOn());
    PlayerPrefs::SetInt("KeyVibrate", 1);
    EXPECT_TRUE(UserData::vibrateOn());
    EXPECT_EQ(UserData::LevelStateKey(LevelState::LevelUnlock, 12), "LevelUnlock12");
    EXPECT_EQ(UserData::LevelStateKey(LevelState::LevelPlayedYet, 3), "LevelPlayedYet3");
}

TEST_F(UserDataTest, LevelOneUnlockIsWrittenByItsQueryOnly) {
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelUnlock1"));
    EXPECT_FALSE(UserData::GetLevelState(LevelState::LevelPlayedYet, 1));
    EXPECT_FALSE(PlayerPrefs::HasKey("LevelPlayedYet1"));
    EXPECT_TRUE(UserData::GetLevelState(LevelState::LevelUnlock, 1));
    EXPECT_EQ(PlayerPrefs::GetInt("LevelUnlock1", 0), 1);
    // Locking level 1 has no lasting effect: its query reports it unlocked again.
    UserData::SetLevelState(LevelState::LevelUnlock, 1, false);
    EXPECT_TRUE(UserData::GetLevelState(LevelState::LevelUnlock, 1));
}

TEST_F(UserDataTest, SelectingALevelUnlocksItAndWrapsOutsideTheCatalogue) {
    struct Case {
        // Numbers outside 1 to 5 go to level 1, not to the nearest end: 6 is stored as 1, not 5.
        int asked, stored;
    } cases[] = {{5, 5}, {6, 1}, {0, 1}, {-3, 1}, {3, 3}};
    for (auto c : cases) {
        UserData::SelectedLevel(c.asked);
        EXPECT_EQ(UserData::SelectedLevel(), c.stored) << c.asked;
        EXPECT_EQ(PlayerPrefs::GetInt(UserData::LevelStateKey(LevelState::LevelUnlock, c.stored), 0), 1);
    }
    // Choosing 3 and 5 unlocked just those levels; the ones skipped on the way stay locked.
    EXPECT_FALSE(UserData::GetLevelState(LevelState::LevelUnlock, 2));
    EXPECT_FALSE(UserData::GetLevelState(LevelState::LevelUnlock, 4));
}

TEST_F(UserDataTest, SoundAndMusicReachAListeningControllerBeforeTheyAreStored) {
    // Pairs the announced value with what the store held at that moment; -1 means nothing was
    // written yet.
    std::vector<std::pair<bool, int>> seen;
    auto a = UserData::soundSettingChanging.Add([&](bool v) { seen.push_back({v, PlayerPrefs::GetInt("KeySound", -1)}); });
    auto b = UserData::musicSettingChanging.Add([&](bool v) { seen.push_back({v, PlayerPrefs::GetInt("KeyMusic", -1)}); });
    UserData::soundOn(false);
    UserData::musicOn(false);
    // The listeners refer to the local `seen`, so they must be gone before it is.
    UserData::soundSettingChanging.Remove(a);
    UserData::musicSettingChanging.Remove(b);
    EXPECT_EQ(seen, (std::vector<std::pair<bool, int>>{{false, -1}, {false, -1}}));
    UserData::soundOn(true);  // nobody listening: only stored
    EXPECT_TRUE(UserData::soundOn());
}

}  // namespace
