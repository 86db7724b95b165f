/*
 * Checks when the native adverts of the home and win screens may appear. One plain test feeds win
 * counts to NativePlacementAllows, which updates the count and the first-shown flag passed to it;
 * the fixture tests run the two config components against a MainController that holds the
 * counters. Each host is activated last, so its config finds nativeAds and the counter already
 * set.
 */
#include <gtest/gtest.h>

#include "engine/kv/PlayerPrefs.h"
#include "game/ads/NativePlacementConfig.h"
#include "game/shell/GameController.h"
#include "game/shell/GameData.h"
#include "game/shell/MainController.h"
#include "tests/support/HeadlessFixture.h"

namespace vorn::testing {
namespace {

TEST(NativePlacementRule, FirstShowingKeepsTheCountLaterOnesRestartIt) {
    // Defaults: first after 1 win, then every 2 wins.
    int count = 0;
    bool shownFirst = false;
    std::vector<bool> shows;
    for (int win = 1; win <= 6; ++win) {
        ++count;
        // With the arguments 1 and 2, win 1 shows and leaves the count at 1, win 2 brings it to 2,
        // shows and restarts it at 0, win 3 reaches only 1, and win 4 shows again.
        shows.push_back(game::NativePlacementAllows(count, shownFirst, 1, 2));
    }
    EXPECT_EQ(shows, (std::vector<bool>{true, true, false, true, false, true}));
}

class NativeHomeConfigTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        game::GameData::Reset(game::GameData{});
    }
    // The main controller reaches for the Firebase bootstrap when it goes: let it go in a frame,
    // not in the middle of the world's teardown.
    void TearDown() override {
        if (auto* main = game::MainController::Instance()) engine::Destroy(&main->gameObject());
        Frames(1);
        HeadlessTest::TearDown();
    }
};

TEST_F(NativeHomeConfigTest, TheHomeNativeNeverShowsBeforeTheSessionControllerExists) {
    auto& main = Make("Main").AddComponent<game::MainController>();
    main.SetEnabled(false);
    // Five is past both thresholds of the rule test above, so a low count cannot be what keeps the
    // advert hidden.
    main.countLevelNativeHome = 5;
    auto& native = Make("NativeHome");
    auto& host = Make("Home", nullptr, false);
    auto& config = host.AddComponent<game::NativeHomeConfig>();
    config.nativeAds = &native;
    host.SetActive(true);
    EXPECT_FALSE(native.activeSelf());
    EXPECT_EQ(main.countLevelNativeHome, 5);
}

TEST_F(NativeHomeConfigTest, TheWinNativeDecidesAFifthOfASecondAfterItOpens) {
    auto& main = Make("Main").AddComponent<game::MainController>();
    main.SetEnabled(false);
    main.countLevelNativeWin = 1;
    auto& native = Make("NativeWin", nullptr, false);
    auto& host = Make("Win", nullptr, false);
    auto& config = host.AddComponent<game::NativeWinConfig>();
    config.nativeAds = &native;
    host.SetActive(true);
    Seconds(0.1);
    EXPECT_FALSE(native.activeSelf());
    Seconds(0.15);
    EXPECT_TRUE(native.activeSelf());
    EXPECT_EQ(main.countLevelNativeWin, 1) << "the first showing keeps the count";
    host.SetActive(false);
    // The native object is not a child of the host, so the config has to switch it off itself.
    EXPECT_FALSE(native.activeSelf());
}

}  // namespace
}  // namespace vorn::testing
