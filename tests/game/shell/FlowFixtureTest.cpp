// The flow fixture is the shipped assets with a catalogue of fixture levels: it must keep
// linking every shipped resource, and its levels must load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SceneFiles.h"
#include "game/shell/GameData.h"
#include "game/shell/GameDataAsset.h"
#include "tests/support/LogCapture.h"

namespace fs = std::filesystem;

namespace {

// A relative path, as are the asset paths below, so the tests must run from the repository root.
const fs::path kFixture = "tests/fixtures/flow";

TEST(FlowFixture, LinksEveryShippedResourceButTheConfiguration) {
    // Walks the shipped folder and not the fixture, so a newly added resource without a link fails
    // here. fs::exists follows links, so a dangling one counts as missing too.
    for (const auto& entry : fs::directory_iterator("assets/Resources")) {
        const std::string name = entry.path().filename().string();
        if (name == "GameData.json") continue;
        EXPECT_TRUE(fs::exists(kFixture / "Resources" / name))
            << name << " is missing from " << (kFixture / "Resources").string()
            << ": link it (ln -s ../../../../assets/Resources/" << name << ")";
    }
}

TEST(FlowFixture, CatalogueNamesLoadableLevelsOnly) {
    engine::World world;
    engine::Resources::SetAssetRoot(kFixture.string());
    // Capturing starts before the catalogue is read, so the final check covers errors from that as
    // well as from the scenes.
    vorn::testing::LogCapture log;
    const game::GameData data = game::LoadGameDataAsset();
    ASSERT_EQ(data.LevelDatas.size(), 3u);
    EXPECT_EQ(data.ListLevelConfigs.size(), data.LevelDatas.size());
    ASSERT_TRUE(engine::InstallSceneFiles(kFixture.string()));
    for (const auto& row : data.ListLevelConfigs) {
        auto op = world.scenes().LoadSceneAsync(row);
        // One step must be enough to finish a load. The active scene is compared as well, since a
        // finished operation alone does not show which level opened.
        world.Step();
        EXPECT_TRUE(op->isDone() && !op->failed()) << row;
        EXPECT_EQ(world.scenes().GetActiveScene().name(), row);
    }
    EXPECT_TRUE(log.errors.empty()) << (log.errors.empty() ? "" : log.errors.front());
    // The asset root is global, so later tests need it put back.
    engine::Resources::SetAssetRoot("assets");
}

}  // namespace
