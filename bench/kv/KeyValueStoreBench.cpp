// One frame of writes followed by its end-of-frame commit, as the frame loop does it.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/kv/KeyValueStore.h"

namespace {

// Both write benchmarks must make exactly this many writes per iteration, because Report
// multiplies by it.
constexpr int kWritesPerFrame = 10'000;

// Owns an open store in a folder named after the process id; each benchmark starts from an empty
// one.
class ScratchStore {
  public:
    ScratchStore()
        : dir_(std::filesystem::temp_directory_path() /
               ("vorn-kv-bench-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(dir_);
        store.Open(dir_ / "prefs.db");
    }
    ~ScratchStore() {
        // Closed first, so the database file is no longer in use when its folder is deleted.
        store.Close();
        std::filesystem::remove_all(dir_);
    }
    engine::KeyValueStore store;

  private:
    std::filesystem::path dir_;
};

// Built ahead of the timed loops, so joining the strings is not counted as store time.
std::vector<std::string> Keys(int count) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) keys.push_back("LevelUnlock" + std::to_string(i));
    return keys;
}

// Call after the loop, when iterations() is final. With 50 frames in 1 s, per_write is 1 s /
// 500,000, or 2 us.
void Report(benchmark::State& state) {
    state.SetItemsProcessed(state.iterations() * kWritesPerFrame);
    state.counters["per_write"] =
        benchmark::Counter(static_cast<double>(state.iterations() * kWritesPerFrame),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Every write touches a different key: 10,000 slots reach the file in the commit.
void BM_FrameOfDistinctSetIntThenCommit(benchmark::State& state) {
    ScratchStore s;
    const auto keys = Keys(kWritesPerFrame);
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // The frame number changes each time, so no write repeats the value its key already holds.
        for (const auto& key : keys) s.store.SetInt(key, frame);
        s.store.Commit();
    }
    Report(state);
}
BENCHMARK(BM_FrameOfDistinctSetIntThenCommit)->Unit(benchmark::kMillisecond);

// The same counter written 10,000 times: the commit carries a single slot.
void BM_FrameOfRepeatedSetIntThenCommit(benchmark::State& state) {
    ScratchStore s;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        // Consecutive writes always differ: frame 1 writes 1 to 10,000, and frame 2 starts again
        // at 2.
        for (int i = 0; i < kWritesPerFrame; ++i) s.store.SetInt("KeyRewardVideo", frame + i);
        s.store.Commit();
    }
    Report(state);
}
BENCHMARK(BM_FrameOfRepeatedSetIntThenCommit)->Unit(benchmark::kMicrosecond);

void BM_GetInt(benchmark::State& state) {
    ScratchStore s;
    const auto keys = Keys(kWritesPerFrame);
    for (const auto& key : keys) s.store.SetInt(key, 1);
    // Committed before timing, so the reads do not run with 10,000 writes still pending.
    s.store.Commit();
    std::size_t i = 0;
    // Walks the keys in order and wraps from the 10,000th back to the first.
    for (auto _ : state) benchmark::DoNotOptimize(s.store.GetInt(keys[i++ % keys.size()]));
}
BENCHMARK(BM_GetInt);

}  // namespace
