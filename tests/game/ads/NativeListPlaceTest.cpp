// The level list's advert places: the native view each one hosts is filled from the menu
// native advert, now or as soon as one loads, and goes away when the place shows a level again.
#include <gtest/gtest.h>

#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/web/Network.h"
#include "game/popups/ButtonLevel.h"
#include "game/shell/GameData.h"
#include "sdk/admob/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LogCapture.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/NativeAdController.h"
#include "toolkit/ads/NativePanel.h"
#include "toolkit/ads/NativePanelHost.h"
#include "toolkit/common/VornCommonConfig.h"

namespace vorn::testing {
namespace {

using VornToolKit::NativeMenuAdController;
using VornToolKit::NativePanel;
using VornToolKit::NativePanelHost;

// Sets up one list button with a level view and a native advert host, so that a test can switch
// the place between the two by calling GetData with a list index. Indexes 2 and 5 are advert
// places here, and index 3 is level 3 rather than 4 because one advert comes before it.
class NativeListPlaceTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Network::SetReachable(true);
        VornToolKit::VornCommonConfig::EnableNetworkReachable = false;
        sdk::admob::StandIn::Configure({"assets/sdk/admob.json", 5});
        // This hook supplies the menu advert id, so it is set before any load is requested.
        // TearDown clears it because the context outlives the fixture.
        VornToolKit::AdGameContext::Get().nativeMenuID = [] {
            return std::string("ca-app-pub-3940256099942544/2247696110");
        };
        game::GameData data;
        for (int i = 1; i <= 6; ++i) data.LevelDatas.push_back({"emoji:🐒", "Level" + std::to_string(i), 180});
        data.GetDefaultLevelConfig();
        game::GameData::Reset(std::move(data));

        menu_ = &Make("Natives").AddComponent<NativeMenuAdController>();
        auto& root = Make("ButtonLevel");
        button_ = &root.AddComponent<game::ButtonLevel>();
        button_->objMainContent = &Make("Main", &root.transform());
        // The host starts inactive so that its template is in place before GetData activates it; a
        // host activated without one logs an error and creates nothing.
        host_ = &Make("NativeAd", &root.transform(), false).AddComponent<NativePanelHost>();
        host_->panelTemplate = engine::Resources::Load("Ads/NativeMenu");
        ASSERT_TRUE(host_->panelTemplate);
        button_->objNativeAds = &host_->gameObject();
    }
    void TearDown() override {
        sdk::admob::StandIn::WaitForCallbacks();
        HeadlessTest::TearDown();
        VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
        VornToolKit::AdGameContext::Get().nativeMenuID = nullptr;
    }
    // Using activeInHierarchy makes a filled panel under a hidden host count as not shown, and the
    // null checks cover a host that has no panel yet.
    bool Shown() const {
        auto* panel = host_->panel.get();
        return panel && panel->ContainerObj && panel->ContainerObj->activeInHierarchy();
    }
    // Dereferences the panel unchecked, so callers assert Shown() first.
    std::string Headline() const { return host_->panel->HeadLineText->text; }

    NativeMenuAdController* menu_ = nullptr;
    game::ButtonLevel* button_ = nullptr;
    NativePanelHost* host_ = nullptr;
};

TEST_F(NativeListPlaceTest, AnAdvertPlaceShowsTheLoadedAdvertsTextsAndALevelPlaceHidesIt) {
    menu_->LoadNativeAd();
    Seconds(2);
    ASSERT_TRUE(menu_->IsNativeAdAvailable());
    button_->GetData(2);
    Frames(1);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Headline(), "Test Ad: Puzzle Quest");
    // The reference is used again after the switch below: hiding the place empties the panel but
    // does not destroy it, so its data can still be inspected.
    NativePanel& panel = *host_->panel;
    EXPECT_EQ(panel.BodyText->text, "Match, swap and solve hundreds of levels.");
    EXPECT_EQ(panel.AdvertiserText->text, "Test Advertiser");
    EXPECT_EQ(panel.CallToActionText->text, "INSTALL");
    EXPECT_TRUE(panel.IconLogoImage->texture) << "the icon's sprite key is drawn";
    EXPECT_TRUE(panel.ContentImage->texture) << "the main image's sprite key is drawn";
    EXPECT_TRUE(panel.IconAdChoicesImage->gameObject().activeSelf());

    button_->GetData(3);  // the recycled button now shows level 3
    // No frame runs after GetData, so both the hiding and the clearing have to happen inside that
    // call.
    EXPECT_FALSE(host_->gameObject().activeSelf());
    EXPECT_FALSE(panel.currentData.has_value()) << "a hidden place drops its content";
}

TEST_F(NativeListPlaceTest, APlaceShownBeforeTheAdvertLoadsFillsWhenItArrives) {
    button_->GetData(5);
    Frames(1);
    EXPECT_FALSE(Shown()) << "nothing to show yet";
    // GetData is not called again after the load, so the waiting place has to fill itself.
    menu_->LoadNativeAd();
    Seconds(2);
    ASSERT_TRUE(Shown());
    EXPECT_EQ(Headline(), "Test Ad: Puzzle Quest");
}

TEST_F(NativeListPlaceTest, AHostWithoutATemplateIsReportedAndStaysEmpty) {
    LogCapture log;
    auto& other = Make("Empty", nullptr, false).AddComponent<NativePanelHost>();
    other.gameObject().SetActive(true);
    EXPECT_FALSE(other.panel);
    EXPECT_NE(log.OnlyError().find("Empty: no panel template"), std::string::npos) << log.OnlyError();
    // A child here would mean that a panel had been created in spite of the missing template.
    EXPECT_EQ(other.transform().childCount(), 0u);
}

}  // namespace
}  // namespace vorn::testing
