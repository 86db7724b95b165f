// A process killed at any moment keeps every frame it committed, each frame whole.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "StoreTesting.h"
#include "engine/kv/KeyValueStore.h"

namespace {

using engine::KeyValueStore;

constexpr int kBulk = 200;  // slots per frame, so that a kill often lands inside a commit

// Runs frames until killed, reporting each committed frame number on the pipe.
[[noreturn]] void RunFrames(const std::filesystem::path& file, int report) {
    engine::log::SetStderr(false);
    KeyValueStore store;
    if (!store.Open(file)) _exit(3);
    for (int frame = store.GetInt("frame") + 1;; ++frame) {
        store.SetInt("frame", frame);
        store.SetString("frame.text", std::to_string(frame));
        store.SetInt("history." + std::to_string(frame), frame);
        for (int j = 0; j < kBulk; ++j) store.SetInt("bulk." + std::to_string(j), frame);
        if (!store.Commit()) _exit(2);
        if (write(report, &frame, sizeof frame) != sizeof frame) _exit(4);
    }
}

TEST(KeyValueStoreDurability, KilledProcessKeepsEveryCommittedFrame) {
    vorn::testing::TempDir dir;
    const auto file = dir / "prefs.db";
    for (int round = 0; round < 3; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(fds[0]);
            RunFrames(file, fds[1]);
        }
        close(fds[1]);
        int reported = 0;
        int frame = 0;
        for (int seen = 0;
             seen < 40 + 30 * round && read(fds[0], &frame, sizeof frame) == sizeof frame; ++seen) {
            reported = frame;
        }
        kill(child, SIGKILL);
        while (read(fds[0], &frame, sizeof frame) == sizeof frame) reported = frame;
        close(fds[0]);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
        ASSERT_GT(reported, 0);

        KeyValueStore store;
        ASSERT_TRUE(store.Open(file));
        const int stored = store.GetInt("frame");
        // The frame being committed when the kill came may or may not have made it.
        EXPECT_GE(stored, reported);
        EXPECT_LE(stored, reported + 1);
        EXPECT_EQ(store.GetString("frame.text"), std::to_string(stored));
        for (int j = 0; j < kBulk; ++j)
            ASSERT_EQ(store.GetInt("bulk." + std::to_string(j)), stored) << j;
        for (int f = 1; f <= stored; ++f)
            ASSERT_EQ(store.GetInt("history." + std::to_string(f), -1), f);
        EXPECT_FALSE(store.HasKey("history." + std::to_string(stored + 1)));
    }
}

}  // namespace
