/*
 * Checks that the static PlayerPrefs calls go to the store chosen with Use, and to a private
 * memory store when there is none. The choice is shared by the whole process, so the fixture
 * resets it after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "StoreTesting.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/kv/PlayerPrefs.h"

namespace {

using engine::KeyValueStore;
using engine::PlayerPrefs;

class PlayerPrefsTest : public ::testing::Test {
  protected:
    void TearDown() override { PlayerPrefs::Use(nullptr); }
};

TEST_F(PlayerPrefsTest, NullSelectsAFreshMemoryStore) {
    PlayerPrefs::Use(nullptr);
    PlayerPrefs::SetInt("KeyUserHint", 4);
    PlayerPrefs::SetString("lang", "fr");
    EXPECT_EQ(PlayerPrefs::GetInt("KeyUserHint", 1), 4);
    EXPECT_EQ(PlayerPrefs::GetString("lang"), "fr");
    EXPECT_FALSE(PlayerPrefs::Current().IsPersistent());
    PlayerPrefs::Commit();

    // Selecting null again discards the previous memory store instead of returning to it.
    PlayerPrefs::Use(nullptr);
    EXPECT_FALSE(PlayerPrefs::HasKey("KeyUserHint"));
    EXPECT_EQ(PlayerPrefs::GetInt("KeyUserHint", 1), 1);
}

TEST_F(PlayerPrefsTest, CallsReachTheStoreInUseAndSavePersists) {
    vorn::testing::TempDir dir;
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(dir / "prefs.db"));
        PlayerPrefs::Use(&store);
        PlayerPrefs::SetInt("KeySound", 0);
        PlayerPrefs::SetString("name", "x");
        PlayerPrefs::SetInt("tmp", 1);
        PlayerPrefs::DeleteKey("tmp");
        // Read from the store directly, to show that PlayerPrefs forwards the call and keeps no
        // copy of its own.
        EXPECT_EQ(store.GetInt("KeySound", 1), 0);
        EXPECT_FALSE(store.HasKey("tmp"));
        PlayerPrefs::Save();
        // Set and wiped before any commit, so it must not turn up in the file.
        PlayerPrefs::SetInt("uncommitted", 1);
        PlayerPrefs::DeleteAll();
        EXPECT_FALSE(PlayerPrefs::HasKey("name"));
        EXPECT_TRUE(PlayerPrefs::Commit());
        // Written after the wipe was committed, so 1 must be found on reopening and not the
        // earlier 0.
        PlayerPrefs::SetInt("KeySound", 1);
        EXPECT_TRUE(PlayerPrefs::Commit());
    }
    KeyValueStore reopened;
    ASSERT_TRUE(reopened.Open(dir / "prefs.db"));
    EXPECT_EQ(reopened.GetInt("KeySound", -1), 1);
    EXPECT_FALSE(reopened.HasKey("name"));
    EXPECT_FALSE(reopened.HasKey("uncommitted"));
}

TEST_F(PlayerPrefsTest, ADestroyedStoreIsNoLongerUsed) {
    auto store = std::make_unique<KeyValueStore>();
    PlayerPrefs::Use(store.get());
    PlayerPrefs::SetInt("a", 1);
    // PlayerPrefs still has this store selected when it is destroyed. Later calls must land in a
    // memory store that starts empty, not in the dead object.
    store.reset();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
}

}  // namespace
