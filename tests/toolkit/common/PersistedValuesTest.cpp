/*
 * Checks that counters and rating values reach the store under fixed key names and can be read
 * after the file is reopened. The tests write through VornData and SaveValues, relaunch, and then
 * read the raw store by key. Those strings name data already saved on devices, so a changed key
 * would lose it. The fixture owns the store, and PlayerPrefs is only pointed at it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/kv/KeyValueStore.h"
#include "engine/kv/PlayerPrefs.h"
#include "toolkit/common/SaveValues.h"
#include "toolkit/common/VornData.h"

using namespace VornToolKit;

namespace {

class PersistedValuesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side apart. A file left by an
        // earlier process with the same id is removed before opening.
        path_ = std::filesystem::temp_directory_path() /
                ("vorn-common-prefs-" + std::to_string(getpid()) + ".db");
        std::filesystem::remove(path_);
        store_ = std::make_unique<engine::KeyValueStore>();
        store_->Open(path_);
        engine::PlayerPrefs::Use(store_.get());
    }
    void TearDown() override {
        // PlayerPrefs holds a plain pointer, so it is detached before the store is destroyed. The
        // file goes last, once the store has closed.
        engine::PlayerPrefs::Use(nullptr);
        store_.reset();
        std::filesystem::remove(path_);
    }
    // Closes the store and opens the file again, as a new launch would.
    engine::KeyValueStore& Relaunch() {
        engine::PlayerPrefs::Use(nullptr);
        // The assignment destroys the old store before Open is called below, so the file is not
        // held by two stores at once. The returned reference is good until the next relaunch or
        // teardown.
        store_ = std::make_unique<engine::KeyValueStore>();
        store_->Open(path_);
        engine::PlayerPrefs::Use(store_.get());
        return *store_;
    }

    std::filesystem::path path_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

TEST_F(PersistedValuesTest, CountersUseTheirMemberNamesAndSurviveARelaunch) {
    // A key that was never written reads as 0, and IncreaseValue returns the value after the
    // increase.
    EXPECT_EQ(VornData::GetValue(VornDataKeyName::vornkey_totalAdInterView), 0);
    EXPECT_EQ(VornData::IncreaseValue(VornDataKeyName::vornkey_totalAdInterView), 1);
    EXPECT_EQ(VornData::IncreaseValue(VornDataKeyName::vornkey_totalAdInterView), 2);
    VornData::IncreaseValue(VornDataKeyName::vornkey_totalAdVideoView);
    VornData::SetValue(VornDataKeyName::vornkey_totalLevelcompleted, 7);

    auto& store = Relaunch();
    // The enumerator's own name is the key, so renaming an enumerator would orphan the saved
    // count.
    EXPECT_EQ(store.GetInt("vornkey_totalAdInterView"), 2);
    EXPECT_EQ(store.GetInt("vornkey_totalAdVideoView"), 1);
    EXPECT_EQ(store.GetInt("vornkey_totalLevelcompleted"), 7);
    EXPECT_EQ(VornData::GetValue(VornDataKeyName::vornkey_totalAdInterView), 2);
}

TEST_F(PersistedValuesTest, RatingValuesUseTheirKeys) {
    SaveValues::IncreaseNumberOfSessions();
    SaveValues::IncreaseNumberOfSessions();
    EXPECT_FALSE(SaveValues::IsRated());
    // Declining for good and having rated share the key isVornRated, so IsRated also holds for a
    // player who never rated.
    SaveValues::NeverShowPopup();
    SaveValues::SetNativeRated();
    SaveValues::SetLastLevelShowRate(4);
    SaveValues::SetLevelRated(6);

    auto& store = Relaunch();
    EXPECT_EQ(store.GetInt("NrOfSessions"), 2);
    EXPECT_EQ(store.GetInt("isVornRated"), 1);
    EXPECT_EQ(store.GetInt("nativeRated"), 1);
    EXPECT_EQ(store.GetInt("GetLastLevelShowRate"), 4);
    EXPECT_EQ(store.GetInt("levelRated"), 6);
    EXPECT_TRUE(SaveValues::IsRated());
    EXPECT_TRUE(SaveValues::IsNativeRated());
}

}  // namespace
