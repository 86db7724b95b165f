/*
 * Checks when values set through PlayerPrefs reach the file once InstallFrameCommit is attached to
 * a world: at the end of a frame, or at once on pause and quit. Each check opens a second store on
 * the same path, so pending values in the first can't be mistaken for saved ones.
 */
#include "engine/kv/FrameCommit.h"

#include "engine/kv/KeyValueStore.h"
#include "engine/kv/PlayerPrefs.h"
#include "StoreTesting.h"
#include "tests/support/HeadlessFixture.h"

namespace {

class FrameCommitTest : public vorn::testing::HeadlessTest {
protected:
    // Declared before the store so that the folder outlives it; members are destroyed in reverse
    // order.
    vorn::testing::TempDir dir;
    std::string path = (dir / "prefs.db").string();
    engine::KeyValueStore store;
    void SetUp() override {
        store.Open(path);
        engine::PlayerPrefs::Use(&store);
        engine::InstallFrameCommit(world());
    }
    void TearDown() override {
        // Detached first, while the store is still alive.
        engine::PlayerPrefs::Use(nullptr);
        HeadlessTest::TearDown();
    }
    // What another process opening the file now would read.
    int OnDisk(const char* key) {
        engine::KeyValueStore other;
        other.Open(path);
        return other.GetInt(key, -1);
    }
};

TEST_F(FrameCommitTest, WritesReachTheFileAtTheEndOfTheFrame) {
    engine::PlayerPrefs::SetInt("KeyUserHint", 4);
    EXPECT_EQ(OnDisk("KeyUserHint"), -1);
    Frames(1);
    EXPECT_EQ(OnDisk("KeyUserHint"), 4);
}

TEST_F(FrameCommitTest, PauseAndQuitCommitAtOnce) {
    engine::PlayerPrefs::SetInt("A", 1);
    // No frame runs between the write and the check, so the commit has to come from the pause
    // itself.
    world().SetApplicationPause(true);
    EXPECT_EQ(OnDisk("A"), 1);
    engine::PlayerPrefs::SetInt("B", 2);
    world().Quit();
    EXPECT_EQ(OnDisk("B"), 2);
}

}  // namespace
