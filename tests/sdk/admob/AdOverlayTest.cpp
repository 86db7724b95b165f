/*
 * Plays a full-screen advert as it runs in a window, where it stays until its close button is
 * pressed. The test finds the overlay's objects by path, advances simulated time and invokes the
 * buttons directly. The two callbacks write to one list, which shows both their order and whether
 * the advert counted as watched.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "sdk/adsim/AdScreen.h"
#include "AdMobFixture.h"

namespace vorn::testing {
namespace {

using sdk::adsim::AdScreen;

TEST_F(AdMobTest, TheOverlayLabelsTheAdvertAndItsCloseButtonWorksAfterTheCountdown) {
    AdScreen::SetAutoClose(false);  // as in a window
    std::vector<std::string> heard;
    sdk::adsim::FullScreenShow show;
    show.network = "AppLovin MAX";
    show.format = "Rewarded";
    show.watchTime = 8;
    show.closeButtonAfter = 3;
    show.clicked = [&] { heard.push_back("clicked"); };
    show.closed = [&](bool watched) { heard.push_back(watched ? "closed watched" : "closed early"); };
    ASSERT_TRUE(AdScreen::ShowFullScreen(show));
    EXPECT_FALSE(AdScreen::ShowFullScreen(show)) << "one full-screen advert at a time";

    auto* title = engine::GameObject::Find("AdOverlay/FullScreenAd/Title/Label");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->GetComponent<engine::ui::Text>()->text, "Test Ad\nAppLovin MAX Rewarded");
    auto* countdown = engine::GameObject::Find("AdOverlay/FullScreenAd/Countdown/Label");
    ASSERT_TRUE(countdown);
    Seconds(1);
    // One of the three seconds before the button appears has passed, leaving 2.
    EXPECT_EQ(countdown->GetComponent<engine::ui::Text>()->text, "Close in 2 s");
    engine::GameObject* close = nullptr;  // inactive until the countdown ends, so not found by path
    auto& page = engine::GameObject::Find("AdOverlay/FullScreenAd")->transform();
    for (std::size_t i = 0; i < page.childCount(); ++i)
        if (page.GetChild(i).gameObject().name() == "CloseButton") close = &page.GetChild(i).gameObject();
    ASSERT_TRUE(close);
    EXPECT_FALSE(close->activeSelf());
    Seconds(2.1);
    EXPECT_TRUE(close->activeSelf());
    // After 3.1 of 8 seconds, 4.9 remain, and the label rounds up to 5.
    EXPECT_EQ(countdown->GetComponent<engine::ui::Text>()->text, "Ends in 5 s");

    engine::GameObject::Find("AdOverlay/FullScreenAd")->GetComponent<engine::ui::Button>()->onClick.Invoke();
    // Closing at 3.1 seconds falls short of the 8-second watch time, so the callback gets false.
    close->GetComponent<engine::ui::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"clicked", "closed early"}));
    EXPECT_FALSE(engine::GameObject::Find("AdOverlay/FullScreenAd"));
    Seconds(10);
    EXPECT_EQ(heard.size(), 2u) << "in a window nothing closes it by itself";
}

}  // namespace
}  // namespace vorn::testing
