#include <gtest/gtest.h>

#include "engine/resources/Resources.h"

namespace {

// The sprite, skeleton and audio caches take their folders from the asset root this way.
TEST(AssetFolder, FollowsTheAssetRootUnlessSetAndReportsEachChangeOnce) {
    engine::AssetFolder folder("audio");
    engine::Resources::SetAssetRoot("game-assets");
    EXPECT_EQ(folder.path(), "game-assets/audio");
    EXPECT_TRUE(folder.Refresh());  // first fill
    EXPECT_FALSE(folder.Refresh());

    engine::Resources::SetAssetRoot("other");
    EXPECT_TRUE(folder.Refresh());
    EXPECT_EQ(folder.path(), "other/audio");

    folder.Set("/tmp/clips");
    EXPECT_TRUE(folder.Refresh());
    EXPECT_EQ(folder.path(), "/tmp/clips");
    engine::Resources::SetAssetRoot("assets");
    EXPECT_FALSE(folder.Refresh());  // a folder of its own ignores the asset root

    folder.Set("");
    EXPECT_EQ(folder.path(), "assets/audio");
    EXPECT_TRUE(folder.Refresh());
}

}  // namespace
