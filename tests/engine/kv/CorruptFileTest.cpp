/*
 * Damages a store's file in several ways, opens KeyValueStore over it and checks the log, the
 * values read back and the files left on disk. The helpers write raw bytes at chosen offsets, and
 * ExpectFreshStart then runs the shared recovery check: one error, defaults, and a new file that
 * persists. Other tests call SetAside directly, insert malformed rows through SQLite, or use paths
 * that can't hold a database. Error counts depend on the recent log being cleared before the Open
 * under test.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <iterator>
#include <string>

#include "StoreTesting.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/kv/SetAside.h"

namespace {

using engine::KeyValueStore;
using engine::log::Level;
using vorn::testing::Logged;
using vorn::testing::TempDir;

// A missing file yields an empty string, so comparing with non-empty bytes also proves that the
// file exists.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Opening for both input and output keeps the bytes around the patch, but fails when the file
// doesn't exist. The second open, for output alone, then creates it.
void Overwrite(const std::filesystem::path& path, std::streamoff offset, const std::string& bytes) {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(path, std::ios::binary | std::ios::out);
    out.seekp(offset);
    out << bytes;
}

// Numbered chunks make the bytes differ along the file, so a comparison notices a shifted or
// shortened copy. The last chunk is cut to fit: for 30 bytes, two chunks of 17 give 34 and the
// resize drops 4.
std::string Garbage(std::size_t size) {
    std::string bytes;
    for (std::size_t i = 0; bytes.size() < size; ++i)
        bytes += "not a database " + std::to_string(i) + '\x01';
    bytes.resize(size);
    return bytes;
}

std::filesystem::path WithSuffix(std::filesystem::path path, const char* suffix) {
    path += suffix;
    return path;
}

class CorruptFileTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::log::ClearRecent(); }

    // Opens over a damaged file: one error naming the file, defaults, and the store still persists.
    void ExpectFreshStart(const char* setAsideSuffix) {
        // A failed ASSERT in here leaves just this helper; the calling test carries on after the
        // call.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        const auto errors = Logged(Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(file.string()), std::string::npos) << errors[0];
        EXPECT_NE(errors[0].find(setAsideSuffix), std::string::npos) << errors[0];
        EXPECT_FALSE(store.HasKey("level"));
        // The default differs from the 9 stored below, so neither read can pass by accident.
        EXPECT_EQ(store.GetInt("level", 1), 1);
        store.SetInt("level", 9);
        ASSERT_TRUE(store.Commit());
        store.Close();
        // Reopening shows that the 9 went to a usable file at the original path and not just to
        // memory.
        ASSERT_TRUE(store.Open(file));
        EXPECT_EQ(store.GetInt("level"), 9);
    }

    engine::log::Quiet quiet;
    TempDir dir;
    // Built from dir, so it must stay declared after it.
    std::filesystem::path file = dir / "prefs.db";
};

TEST_F(CorruptFileTest, GarbageFileIsSetAsideWithItsLog) {
    const std::string garbage = Garbage(5000);
    Overwrite(file, 0, garbage);
    ExpectFreshStart(".corrupt-1");
    EXPECT_EQ(ReadAll(WithSuffix(file, ".corrupt-1")), garbage);

    // A second bad file takes the next free name and leaves the first copy alone.
    std::filesystem::remove(file);
    // The previous check left a valid database here, and patching 30 bytes into it would have kept
    // the rest, hence the removal first. Thirty bytes are also less than a full SQLite header.
    Overwrite(file, 0, Garbage(30));
    // Without this the first file's error would still be counted, and the helper expects exactly
    // one.
    engine::log::ClearRecent();
    ExpectFreshStart(".corrupt-2");
    EXPECT_EQ(ReadAll(WithSuffix(file, ".corrupt-1")), garbage);
}

// A log left beside a bad file belongs to it: it must not be dropped or replayed into a new file.
TEST_F(CorruptFileTest, SetAsideTakesTheLogAlong) {
    Overwrite(file, 0, "main");
    Overwrite(WithSuffix(file, "-wal"), 0, "log");
    Overwrite(WithSuffix(file, "-shm"), 0, "index");
    // Occupies the first free name, so the move has to pick number 2 and leave this copy
    // untouched.
    Overwrite(WithSuffix(file, ".corrupt-1"), 0, "older copy");
    std::string error;
    const auto moved = engine::kv::SetAside(file, error);
    ASSERT_TRUE(moved) << error;
    EXPECT_EQ(*moved, WithSuffix(file, ".corrupt-2"));
    EXPECT_EQ(ReadAll(*moved), "main");
    EXPECT_EQ(ReadAll(WithSuffix(*moved, "-wal")), "log");
    EXPECT_EQ(ReadAll(WithSuffix(file, ".corrupt-1")), "older copy");
    // The empty suffix stands for the main file itself.
    for (const char* suffix : {"", "-wal", "-shm"})
        EXPECT_FALSE(std::filesystem::exists(WithSuffix(file, suffix)));
}

TEST_F(CorruptFileTest, DamagedPageIsFoundAtOpen) {
    {
        // The scope ends the store before its file is measured and patched from outside.
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        for (int i = 0; i < 2000; ++i)
            store.SetString("key." + std::to_string(i), std::string(40, 'v'));
        ASSERT_TRUE(store.Commit());
    }
    // The values alone take 2000 * 40 = 80000 bytes, well above 12288, so the patch below lands
    // inside the file and not past its end.
    ASSERT_GT(std::filesystem::file_size(file), 3 * 4096u);
    // Bytes 4096 to 8191 are replaced. The header at the start stays intact, so the file still
    // looks like a database and the damage has to be found further in.
    Overwrite(file, 4096, Garbage(4096));
    ExpectFreshStart(".corrupt-1");
    // The checker's report spans many lines; on stderr they stay one record under one prefix.
    const std::string error = Logged(Level::Error).at(0);
    ASSERT_NE(error.find('\n'), std::string::npos) << error;
    const std::string printed = engine::log::StreamLine(Level::Error, error);
    EXPECT_EQ(printed.rfind("[error] ", 0), 0u);
    std::size_t lines = 0;
    // Each newline inside the record must be followed by eight spaces, the width of "[error] ".
    // The loop stops at the closing newline, since nothing follows it.
    for (std::size_t at = printed.find('\n'); at + 1 < printed.size(); at = printed.find('\n', at + 1)) {
        ++lines;
        EXPECT_EQ(printed.compare(at + 1, 8, std::string(8, ' ')), 0) << printed;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(printed.back(), '\n');
}

TEST_F(CorruptFileTest, BadSlotsReadAsAbsentAndStayInTheFile) {
    {
        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        store.SetInt("good", 1);
        ASSERT_TRUE(store.Commit());
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Neither row can be a slot: 5000000000 is above the 32-bit maximum of 2147483647, and the
    // other has both a number and a text. Plain SQL is used to get them past the store's own
    // setters.
    ASSERT_EQ(
        sqlite3_exec(db, "INSERT INTO slots VALUES ('huge', 5000000000, NULL), ('both', 1, 'x')",
                     nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(db);

    KeyValueStore store;
    ASSERT_TRUE(store.Open(file));
    EXPECT_TRUE(Logged(Level::Error).empty());
    const auto warnings = Logged(Level::Warning);
    ASSERT_EQ(warnings.size(), 2u);
    // The two warnings are joined because their order doesn't matter here.
    EXPECT_NE((warnings[0] + warnings[1]).find("\"huge\""), std::string::npos);
    EXPECT_FALSE(store.HasKey("huge"));
    EXPECT_EQ(store.GetInt("huge", 7), 7);
    EXPECT_EQ(store.GetInt("good"), 1);
    // This commit must write its own change without cleaning out the rows it couldn't read. The
    // two warnings on the next Open prove that they are still there.
    store.SetInt("good", 2);
    ASSERT_TRUE(store.Commit());
    store.Close();

    engine::log::ClearRecent();
    ASSERT_TRUE(store.Open(file));
    EXPECT_EQ(Logged(Level::Warning).size(), 2u);
}

TEST_F(CorruptFileTest, UnusablePathFallsBackToMemory) {
    Overwrite(dir / "blocker", 0, "a file where a folder should be");
    std::filesystem::create_directories(dir / "prefs-as-folder.db");
    // The first path has a regular file as its parent, the second is itself a folder.
    for (const auto& path : {dir / "blocker" / "prefs.db", dir / "prefs-as-folder.db"}) {
        engine::log::ClearRecent();
        KeyValueStore store;
        EXPECT_FALSE(store.Open(path));
        EXPECT_FALSE(store.IsPersistent());
        const auto errors = Logged(Level::Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(path.string()), std::string::npos) << errors[0];
        store.SetInt("level", 4);
        EXPECT_EQ(store.GetInt("level"), 4);
        // A store without a file still reports success, so callers need no special case.
        EXPECT_TRUE(store.Commit());
    }
    // A folder in the way is left in place, not set aside like a damaged file.
    EXPECT_TRUE(std::filesystem::is_directory(dir / "prefs-as-folder.db"));
}

}  // namespace
