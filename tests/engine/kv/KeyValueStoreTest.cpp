/*
 * Exercises KeyValueStore first in memory and then over a file: typed reads, pending changes,
 * commits, closing and a locked database. Changes are visible to their own store at once, while
 * another store sees them after a commit and a fresh Open. The file tests therefore write with one
 * store and verify with another, or reopen the same one.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "StoreTesting.h"
#include "engine/kv/KeyValueStore.h"

namespace {

using engine::KeyValueStore;
using vorn::testing::Logged;
using vorn::testing::TempDir;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    TempDir dir;
    // Neither parent folder exists yet, so Open has to create both.
    std::filesystem::path file = dir / "nested" / "folder" / "prefs.db";
};

TEST(KeyValueStoreMemory, ReadsSeeWritesAndKindsStaySeparate) {
    KeyValueStore store;
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("hint", 1), 1);
    EXPECT_EQ(store.GetString("lang", "en"), "en");

    store.SetInt("hint", 3);
    store.SetString("lang", "vi");
    EXPECT_EQ(store.GetInt("hint"), 3);
    EXPECT_EQ(store.GetString("lang"), "vi");
    // One key holds one kind: the other kind reads as its default.
    EXPECT_EQ(store.GetString("hint", "none"), "none");
    EXPECT_EQ(store.GetInt("lang", -1), -1);

    // Writing the other kind replaces the slot, so the number 3 is gone and the integer read falls
    // back to its default.
    store.SetString("hint", "three");
    EXPECT_EQ(store.GetInt("hint", -1), -1);
    EXPECT_EQ(store.GetString("hint"), "three");

    store.DeleteKey("hint");
    // Deleting a key that was never set does nothing.
    store.DeleteKey("never-set");
    EXPECT_FALSE(store.HasKey("hint"));
    EXPECT_TRUE(store.HasKey("lang"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("lang"));
    EXPECT_TRUE(store.Commit());
}

TEST_F(KeyValueStoreTest, ReopenSeesCommittedSlots) {
    // Would end the statement and drop the table if keys or values were pasted into the SQL text.
    const std::string hostile = "x'); DROP TABLE slots; --";
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("KeySound", 0);
        store.SetInt("min", INT32_MIN);
        // An empty string is a stored value, not an absent one: after reopening, HasKey is true
        // and the default is not used. The empty key below is likewise an ordinary key.
        store.SetString("KeyLevelConfig", "");
        store.SetString("", "empty key");
        store.SetString(hostile, hostile);
        store.SetString("ключ", "значение \"quoted\"");
        store.SetInt("gone", 1);
        ASSERT_TRUE(store.Commit());
        // Changes slots that the first commit already wrote, so the second one must delete a row
        // and replace another. Reading 1 for "KeySound" and no "gone" shows that both happened.
        store.DeleteKey("gone");
        store.SetInt("KeySound", 1);
        ASSERT_TRUE(store.Commit());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("KeySound", -1), 1);
    EXPECT_EQ(store.GetInt("min"), INT32_MIN);
    EXPECT_TRUE(store.HasKey("KeyLevelConfig"));
    EXPECT_EQ(store.GetString("KeyLevelConfig", "default"), "");
    EXPECT_EQ(store.GetString(""), "empty key");
    EXPECT_EQ(store.GetString(hostile), hostile);
    EXPECT_EQ(store.GetString("ключ"), "значение \"quoted\"");
    EXPECT_FALSE(store.HasKey("gone"));
}

TEST_F(KeyValueStoreTest, NothingReachesTheFileBeforeCommit) {
    KeyValueStore writer;
    ASSERT_TRUE(writer.Open(file));
    // A large batch shows that the number of pending writes doesn't cause an early commit.
    for (int i = 0; i < 1000; ++i) writer.SetInt("k" + std::to_string(i), i);
    {
        KeyValueStore reader;
        ASSERT_TRUE(reader.Open(file));
        EXPECT_FALSE(reader.HasKey("k0"));
    }
    ASSERT_TRUE(writer.Commit());
    // Opened after the commit, so it doesn't depend on an earlier reader noticing the change.
    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetInt("k999"), 999);
}

TEST_F(KeyValueStoreTest, DeleteAllThenWritesCommitTogether) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("a", 1);
        store.SetInt("b", 2);
        ASSERT_TRUE(store.Commit());
        // The deletion and the write after it share one commit, and their order matters: "b" must
        // come back as 3, while "a" stays deleted.
        store.DeleteAll();
        store.SetInt("b", 3);
        ASSERT_TRUE(store.Commit());
    }
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_FALSE(store.HasKey("a"));
    EXPECT_EQ(store.GetInt("b"), 3);
}

TEST_F(KeyValueStoreTest, CloseCommitsAndKeepsValuesReadable) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    store.SetInt("level", 12);
    // No explicit Commit comes before this, so the 12 found on reopening was written by Close.
    store.Close();
    EXPECT_FALSE(store.IsPersistent());
    EXPECT_EQ(store.GetInt("level"), 12);
    // Stays in memory, since no file is attached now. The next Open replaces the contents with
    // those of the file, and this key disappears.
    store.SetInt("after-close", 1);

    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(store.GetInt("level"), 12);
    EXPECT_FALSE(store.HasKey("after-close"));
}

// Another connection holding the write lock makes commits fail; nothing may be lost meanwhile.
TEST_F(KeyValueStoreTest, RefusedCommitKeepsChangesForTheNextOne) {
    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock straight away, without waiting for a first write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::log::Quiet quiet;
    engine::log::ClearRecent();
    // Three changes to one key, ending in another kind. The retry must write the final state,
    // "five", and not the number or the deletion.
    store.SetInt("hint", 5);
    store.DeleteKey("hint");
    store.SetString("hint", "five");
    EXPECT_FALSE(store.Commit());
    store.SetInt("more", 1);
    EXPECT_FALSE(store.Commit());
    const auto errors = Logged(engine::log::Level::Error);
    // Two commits failed, but a lasting failure is logged once, so a store that commits each frame
    // doesn't flood the log.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
    EXPECT_EQ(store.GetString("hint"), "five");

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing was set again since the refusals, so this commit has to carry the changes of both
    // failed attempts.
    EXPECT_TRUE(store.Commit());
    // The first success after a failure is reported with a single line.
    EXPECT_EQ(Logged(engine::log::Level::Info).size(), 1u);

    KeyValueStore reader;
    ASSERT_TRUE(reader.Open(file));
    EXPECT_EQ(reader.GetString("hint"), "five");
    EXPECT_EQ(reader.GetInt("more"), 1);
}

}  // namespace
