// The shell's two speed targets: a cold start of the game process to the interactive home menu
// (headless; the boot bar's 7 seconds pass on the virtual clock), and one frame of the game
// scene's logic with the home menu open and its level list scrolling.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace fs = std::filesystem;

namespace {

// Target: 100 ms of wall time from exec to the home menu taking input.
void BM_ColdStartToHomeMenu(benchmark::State& state) {
    const fs::path dir = fs::temp_directory_path() / ("vorn-bench-cold-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string script = (dir / "home.scenario").string();
    std::ofstream(script) << "wait-until active GameController/Canvas/PopupMenu timeout 30\n";
    for (auto _ : state) {
        fs::remove_all(dir / "profile");
        const std::string profile = (dir / "profile").string();
        pid_t pid = fork();
        if (pid == 0) {
            if (chdir(VORN_SOURCE_DIR) != 0) _exit(126);
            if (!freopen("/dev/null", "w", stderr)) _exit(126);
            execl(VORN_GAME_BINARY, VORN_GAME_BINARY, "--headless", "--assets", "assets", "--seed", "1", "--profile",
                  profile.c_str(), "--script", script.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError("the run did not reach the home menu");
            break;
        }
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_ColdStartToHomeMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(10);

// Target: 0.3 ms per frame.
void BM_GameSceneFrameWithMenuScrolling(benchmark::State& state) {
    engine::log::SetStderr(false);
    engine::World world;
    engine::PlayerPrefs::Use(nullptr);
    engine::Resources::SetAssetRoot(VORN_SOURCE_DIR "/assets");
    engine::Device::Load(VORN_SOURCE_DIR "/assets/devices/phone.json");
    engine::RenderSystem render{std::make_unique<engine::NullRenderDevice>(1080, 2400)};
    if (!engine::InstallSceneFiles(VORN_SOURCE_DIR "/assets")) {
        state.SkipWithError("no scene files");
        return;
    }
    world.scenes().LoadScene("Game");
    world.StepSeconds(3);
    auto* list = engine::GameObject::Find("LevelList");
    auto* ui = engine::ui::UiSystem::Current();
    if (!list || !ui) {
        state.SkipWithError("no level list in the game scene");
        return;
    }
    const engine::Vec2 over{540, 1200};
    int frame = 0;
    for (auto _ : state) {
        // Down the list and back up, one wheel notch a frame.
        ui->Scroll(over, {0, (frame++ / 120) % 2 == 0 ? -1.f : 1.f});
        world.Step();
    }
    engine::log::SetStderr(true);
}
BENCHMARK(BM_GameSceneFrameWithMenuScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
