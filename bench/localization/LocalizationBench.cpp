// Text lookup in the current language and loading the shipped text table.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "toolkit/localization/API.h"
#include "toolkit/localization/AppTextsJson.h"
#include "toolkit/localization/LocalizationCore.h"
#include "toolkit/localization/LocalizationManager.h"
#include "toolkit/localization/TextFile.h"

using namespace VornToolKit;

namespace {

const std::filesystem::path kResources =
    std::filesystem::path(VORN_SOURCE_DIR) / "assets" / "Resources";

// The fixed seed repeats the same sequence in each run, so results can be compared. The
// distribution includes both ends, hence the count minus one. The size of 4096 is a power of two,
// which lets callers wrap with a mask; change it and the 4095 in both lookup loops must change
// too.
std::vector<WordIDs> RandomIds() {
    std::mt19937 rng(42);
    std::uniform_int_distribution<std::int32_t> pick(0, kWordIDsCount - 1);
    std::vector<WordIDs> ids(4096);
    for (auto& id : ids) id = static_cast<WordIDs>(pick(rng));
    return ids;
}

void BM_GetText_RandomId(benchmark::State& state) {
    engine::PlayerPrefs::Use(nullptr);
    LocalizationCore core;
    // Reading, parsing and initialising finish before the loop, leaving only the lookup in the
    // measured time.
    core.Initialise(
        ParseAppTexts(ReadTextFile(kResources / "LocalizationFile.json").value(), "bench").value(),
        LocalizationData{}, static_cast<std::int32_t>(SupportedLanguages::French));
    const std::vector<WordIDs> ids = RandomIds();
    std::size_t i = 0;
    for (auto _ : state) {
        // Index 4096 masks to 0, so the ids repeat without a division. Binding to a reference
        // avoids a string copy that the facade benchmark below does pay for.
        const std::string& text = core.GetText(ids[i++ & 4095]);
        benchmark::DoNotOptimize(text.data());
    }
}
BENCHMARK(BM_GetText_RandomId);

// Through the facade: finding the manager and copying the text out.
void BM_ApiGetText_RandomId(benchmark::State& state) {
    engine::PlayerPrefs::Use(nullptr);
    engine::World world;
    // The asset root is the folder above Resources, hence the parent path.
    engine::Resources::SetAssetRoot(kResources.parent_path().string());
    // Set once the World and the asset root are in place, and before timing, so work done by this
    // call is not measured.
    API::SetCurrentLanguage(SupportedLanguages::English);
    const std::vector<WordIDs> ids = RandomIds();
    std::size_t i = 0;
    for (auto _ : state) {
        std::string text = API::GetText(ids[i++ & 4095]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ApiGetText_RandomId);

// Read the file, parse it and build the lookup index: what start-up pays.
void BM_LoadLocalizationFile(benchmark::State& state) {
    // Lives outside the loop, so each load after the first goes into a table that has already been
    // filled.
    TextTable table;
    for (auto _ : state) {
        auto text = ReadTextFile(kResources / "LocalizationFile.json");
        table.Load(ParseAppTexts(*text, "bench").value());
        table.SetLanguage(SupportedLanguages::English);
        // One lookup ends each round, so the loaded table is actually used.
        benchmark::DoNotOptimize(table.Find(WordIDs::IDHome));
    }
}
BENCHMARK(BM_LoadLocalizationFile)->Unit(benchmark::kMillisecond);

}  // namespace
