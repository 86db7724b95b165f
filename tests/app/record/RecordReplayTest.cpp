// A scripted run recorded with --record replays from its recording to the same trace of scene
// loads and analytics events.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

// A file that cannot be opened reads as an empty text, so a missing trace or recording shows up in
// the checks on its content.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs the game in a child process and blocks until it ends. Gives its exit code, or -1 when a
// signal ended it.
int RunGame(std::vector<std::string> args) {
    args.insert(args.begin(), VORN_GAME_BINARY);
    pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        // execv needs a null-terminated array. The pointers borrow from `args`, which stays alive
        // up to the moment the process image is replaced.
        argv.push_back(nullptr);
        if (!freopen("/dev/null", "w", stderr)) _exit(126);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without running the test process's exit
        // handlers or flushing its copied buffers, and the non-zero code fails the caller's
        // comparison with 0.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The scene loads and analytics events, frame stamps included: headless runs settle their web
// requests each frame, so a replay repeats the recorded run frame for frame.
std::vector<std::string> Outcome(const std::filesystem::path& trace) {
    // Matching lines are kept whole and in file order, so a changed field, a missing event or a
    // swapped pair makes two outcomes differ.
    std::vector<std::string> out;
    std::istringstream in(ReadAll(trace));
    for (std::string line; std::getline(in, line);)
        if (line.find("\"kind\":\"scene\"") != std::string::npos ||
            line.find("\"kind\":\"analytics\"") != std::string::npos)
            out.push_back(line);
    return out;
}

TEST(RecordReplay, ARecordedRunReplaysToTheSameTrace) {
    vorn::testing::TempFolder dir("record-replay");
    const auto script = dir.path() / "play.scenario";
    // The temporary stream closes at the end of this statement, so the script is written out
    // before the game opens it.
    std::ofstream(script) << "wait-until scene Game timeout 30\n"
                             "wait 1\n"
                             "tap-at 540 1200\n"
                             "pause\n"
                             "wait 0.5\n"
                             "resume\n"
                             "network off\n"
                             "wait 1\n"
                             "network on\n"
                             "drag-to-at 300 900 0.3\n"
                             "wait 2\n";
    const auto recording = dir.path() / "run.scenario";
    ASSERT_EQ(RunGame({"--headless", "--assets", "assets", "--seed", "77", "--profile", (dir.path() / "p1").string(),
                   "--trace", (dir.path() / "first.jsonl").string(), "--script", script.string(), "--record",
                   recording.string()}),
              0);
    const std::string recorded = ReadAll(recording);
    // The replay depends on the recording holding both the seed and the inputs. The script's tap
    // is expected there as a pointer press at the same position.
    EXPECT_NE(recorded.find("seed 77\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("pointer down 540 1200\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\npause\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("\nnetwork off\n"), std::string::npos) << recorded;

    // No --seed is passed, so the replay has to take 77 from the recording. The separate profile
    // folder keeps the first run's saved data from affecting it.
    ASSERT_EQ(RunGame({"--headless", "--profile", (dir.path() / "p2").string(), "--trace",
                   (dir.path() / "replay.jsonl").string(), "--script", recording.string()}),
              0);
    const auto first = Outcome(dir.path() / "first.jsonl");
    const auto replay = Outcome(dir.path() / "replay.jsonl");
    // Two empty lists would compare equal, so the first run must have traced something before the
    // comparison means anything.
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(first, replay);
}

}  // namespace
