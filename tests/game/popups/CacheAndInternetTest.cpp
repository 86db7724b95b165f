// Popups loaded from templates on first use, and the no-internet popup over a level.
#include <string>

#include "engine/core/Time.h"
#include "engine/device/Device.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/web/Network.h"
#include "game/popups/AnimationPopup.h"
#include "game/popups/CachePopup.h"
#include "game/popups/PopupCheckInternet.h"
#include "game/shell/MainController.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempAssets.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConfig.h"

namespace {

// Drives a placeholder that fills itself with a popup copy, and a connection popup that can stop a
// running level. The cache tests activate an inactive holder, which triggers the load, then call
// OnHide and activate it again to see whether the same copy comes back. The internet tests feed a
// connection result through a helper and let frames or seconds pass before looking at which
// content is shown. Time scale, reachability and the toolkit's connection setting are global, so
// the internet fixture sets them up and puts them back around each test.
class CachePopupTest : public vorn::testing::HeadlessTest {};

TEST_F(CachePopupTest, LoadsOnceKeepsTheCopyAndSwitchesThePlaceholderOffAfterAHide) {
    vorn::testing::TempAssets assets("cache-popup");
    // The file name "Small" is looked up below the Popups folder, so the template has to be
    // written under that path before the holder is activated.
    assets.Write("Popups/Small", R"([{ "name": "Small", "components": [
        { "type": "RectTransform" },
        { "type": "AnimationPopup", "fields": { "animationType": "none" } } ] }])");
    // The holder starts inactive because activation is what starts the load; popupFileName must
    // already be set by then.
    auto& holder = Make("Holder", nullptr, false);
    auto& cache = holder.AddComponent<game::CachePopup>();
    cache.popupFileName = "Small";
    holder.SetActive(true);
    // The raw pointer is kept as the copy's identity, to be compared after the second activation.
    auto* copy = cache.objCache.get();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(&copy->transform().parent()->gameObject(), &holder);
    EXPECT_TRUE(copy->activeSelf());
    ASSERT_NE(cache.GetOriginComponent<game::AnimationPopup>(), nullptr);

    cache.OnHide();
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_FALSE(holder.activeSelf()) << "the placeholder goes off when its popup has hidden";
    holder.SetActive(true);
    EXPECT_EQ(cache.objCache.get(), copy) << "reused, not loaded again";
    EXPECT_TRUE(copy->activeSelf());
    // One child after two activations shows that the second one added nothing under the holder.
    EXPECT_EQ(holder.transform().childCount(), 1u);
}

TEST_F(CachePopupTest, AMissingTemplateIsLoggedAndShowsNothing) {
    vorn::testing::TempAssets assets("cache-popup-missing");
    vorn::testing::LogCapture log;
    auto& holder = Make("Holder", nullptr, false);
    auto& cache = holder.AddComponent<game::CachePopup>();
    cache.popupFileName = "Nowhere";
    holder.SetActive(true);
    // A failed load leaves the placeholder itself on; only its child is absent.
    EXPECT_TRUE(holder.activeSelf());
    EXPECT_EQ(holder.transform().childCount(), 0u);
    EXPECT_EQ(cache.GetOriginComponent<game::AnimationPopup>(), nullptr);
    bool named = false;
    for (const auto& e : log.errors) named = named || e.find("Popups/Nowhere") != std::string::npos;
    EXPECT_TRUE(named);
    // Hiding has to work with no copy loaded, and still switches the placeholder off.
    cache.OnHide();
    EXPECT_FALSE(holder.activeSelf());
}

// Builds a main controller, the toolkit singleton and a connection popup with its two contents,
// message and checking. Tests change the situation only through Network, main and UserData.
class InternetTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Time::SetTimeScale(1);
        auto& mainObject = Make("Main");
        main = &mainObject.AddComponent<game::MainController>();
        main->isLoadingDone = true;
        VornToolKit::VornCommon::Initialize();
        // No probe of its own: the test sets what the monitor found.
        probing_ = VornToolKit::VornCommonConfig::EnableInternetConnection;
        // The setting is static and outlives the test, so its old value is saved first and written
        // back in TearDown.
        VornToolKit::VornCommonConfig::EnableInternetConnection = false;
        // The popup stays inactive until its content pointers are filled, so its activation code
        // never meets them unset.
        auto& o = Make("Internet", nullptr, false);
        popup = &o.AddComponent<game::PopupCheckInternet>();
        popup->animationType = game::PopupAnimationType::none;
        popup->allowInvokePopup = false;
        popup->contentPopup = &Make("Message", &o.transform());
        popup->contentLoading = &Make("Checking", &o.transform());
        o.SetActive(true);
    }
    void TearDown() override {
        // The popup sets the time scale to 0 when it interrupts a level; without this reset a test
        // that stops early would leave later tests paused.
        engine::Time::SetTimeScale(1);
        engine::Network::SetReachable(true);
        VornToolKit::VornCommonConfig::EnableInternetConnection = probing_;
        HeadlessTest::TearDown();
    }
    bool probing_ = true;
    // The device's network, and what the connection monitor finds at once.
    void Network(bool on) {
        // Reachability and the monitor's result are changed together, so the popup cannot see one
        // source online and the other offline.
        engine::Network::SetReachable(on);
        VornToolKit::VornCommon::Instance()->HandleConnectionResult(
            on ? VornToolKit::ConnectionResult::Working : VornToolKit::ConnectionResult::NetworkCardDisabled);
    }
    game::MainController* main = nullptr;
    game::PopupCheckInternet* popup = nullptr;
};

TEST_F(InternetTest, OnlyALevelInPlayIsInterruptedAndOfflinePlayNeverIs) {
    Network(false);
    EXPECT_FALSE(popup->contentPopup->activeSelf()) << "home menu: nothing";
    // No new connection result is sent here: entering play while already offline is enough to
    // bring the message up within one frame.
    main->isInGamePlay = true;
    Frames(1);
    EXPECT_TRUE(popup->contentPopup->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);

    popup->ShowLoading();  // retry while still offline
    EXPECT_TRUE(popup->contentLoading->activeSelf());
    EXPECT_FALSE(popup->contentPopup->activeSelf());
    // The check is bracketed: still running after 2.4 seconds, over by 2.6. Being offline, it
    // falls back to the message.
    Seconds(2.4);
    EXPECT_TRUE(popup->contentLoading->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(popup->contentPopup->activeSelf());
    EXPECT_FALSE(popup->contentLoading->activeSelf());

    // The network returns before the retry, so the same wait now ends with both contents off and
    // the time scale back at 1.
    Network(true);
    popup->ShowLoading();
    Seconds(2.6);
    EXPECT_FALSE(popup->contentPopup->activeSelf());
    EXPECT_FALSE(popup->contentLoading->activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);

    // isInGamePlay is still true from above, so offline play is what keeps the message away this
    // time.
    game::UserData::OfflinePlay(true);
    Network(false);
    Frames(2);
    EXPECT_FALSE(popup->contentPopup->activeSelf());
}

}  // namespace
