/*
 * Starts the game as a child process, waits for its first scene, sends it a signal and checks that
 * it exits by itself with code 0. The child's trace file is the only view of its progress: the
 * fixture polls it before the signal is sent, and the test reads it again after the exit for signs
 * of an orderly shutdown. The same body runs once for SIGTERM and once for SIGINT.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A headless run far longer than the test, told to stop by a signal.
class QuitSignalTest : public ::testing::TestWithParam<int> {
protected:
    // Returns without waiting, so the caller has to reap the child; a failed fork comes back as
    // -1, which the test's first assertion catches.
    pid_t Start() {
        const std::string profile = (dir / "profile").string(), trace = (dir / "trace.jsonl").string();
        std::vector<std::string> args = {VORN_GAME_BINARY, "--headless", "--assets", "assets", "--profile", profile,
                                         "--trace", trace, "--seconds", "1000000", "--seed", "3"};
        pid_t pid = fork();
        if (pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args) argv.push_back(a.data());
            argv.push_back(nullptr);
            freopen("/dev/null", "w", stderr);
            execv(argv[0], argv.data());
            _exit(127);
        }
        return pid;
    }
    // Waits until the run has loaded its first scene (it traces the load).
    bool WaitUntilRunning(pid_t pid) {
        // 1000 polls with 10 ms between them give the game about ten seconds to load.
        for (int i = 0; i < 1000; ++i) {
            if (ReadAll(dir / "trace.jsonl").find("\"scene\"") != std::string::npos) return true;
            int status = 0;
            // With WNOHANG the call returns 0 while the child is alive; getting its pid back means
            // it ended early, so further polling is pointless.
            if (waitpid(pid, &status, WNOHANG) == pid) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }
    vorn::testing::TempFolder dir;
};

TEST_P(QuitSignalTest, EndsTheRunThroughTheNormalQuitPath) {
    const pid_t pid = Start();
    ASSERT_GT(pid, 0);
    ASSERT_TRUE(WaitUntilRunning(pid)) << ReadAll(dir / "trace.jsonl");
    ASSERT_EQ(kill(pid, GetParam()), 0);
    int status = -1;
    const auto sent = std::chrono::steady_clock::now();
    // Polling instead of a blocking wait keeps a stuck game from hanging the test: after five
    // seconds it is killed and reaped, then the failure is reported.
    while (waitpid(pid, &status, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() - sent > std::chrono::seconds(5)) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            FAIL() << "still running 5 s after the signal";
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A signal left to its default action would end the process without an exit code, so this
    // tells a handled signal from a fatal one.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string trace = ReadAll(dir / "trace.jsonl");
    // The trace must name the signal that was sent, for example "quit signal 15" for SIGTERM on
    // Linux.
    EXPECT_NE(trace.find("quit signal " + std::to_string(GetParam())), std::string::npos);
    EXPECT_NE(trace.find("backend: stopped"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(dir / "profile" / "prefs.db"));
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitSignalTest, ::testing::Values(SIGTERM, SIGINT));

}  // namespace
