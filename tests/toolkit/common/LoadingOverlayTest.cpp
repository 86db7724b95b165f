/*
 * Covers the loading overlay: where its canvas comes from, when it hides, and how its spinner
 * turns. The first use of VornCommon::UI() builds the canvas, either from an authored template or
 * from the built-in one, so a template has to be written before that. ShowLoading starts a wait in
 * real time that ends in a hide, and HideLoading or another ShowLoading replaces that wait. The
 * game's hide hook runs on either kind of hide.
 */
#include "engine/core/Time.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LineCapture.h"
#include "tests/support/TempAssets.h"
#include "toolkit/common/RotateLoop.h"
#include "toolkit/common/VornCommon.h"

using namespace VornToolKit;

namespace {

class LoadingOverlayTest : public vorn::testing::HeadlessTest {
  protected:
    void TearDown() override {
        HeadlessTest::TearDown();
        // The time scale is global, and several tests here stop it.
        engine::Time::SetTimeScale(1);
    }
    // Goes through UI() on each call, so the first use in a test also creates the canvas.
    VornCommonPopupLoading& Popup() { return *VornCommon::UI()->PopupLoading; }
    bool Shown() { return Popup().gameObject().activeSelf(); }
    bool IconShown() { return Popup().IconAds->activeSelf(); }
};

TEST_F(LoadingOverlayTest, CanvasSitsUnderTheServiceWithEverythingHidden) {
    VornCommonCanvas* ui = VornCommon::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->transform().parent(), &VornCommon::Instance()->transform());
    EXPECT_FALSE(Shown());
    ASSERT_TRUE(ui->goToastNoVideo);
    EXPECT_FALSE(ui->goToastNoVideo->activeSelf());
}

TEST_F(LoadingOverlayTest, AnAuthoredCanvasTemplateIsUsedWhenPresent) {
    vorn::testing::TempAssets assets("canvas");
    // Fields starting with # point at nodes by their id, so PopupLoading resolves to the child
    // named Loading, and its IconAds to the node named Icon. Both panels are authored inactive.
    assets.Write("VornCommonCanvas", R"([{"name": "AuthoredCanvas",
        "components": [{"type": "VornCommonCanvas", "fields": {"PopupLoading": "#popup", "goToastNoVideo": "#toast"}}],
        "children": [
            {"id": "popup", "name": "Loading", "active": false,
             "components": [{"type": "VornCommonPopupLoading", "fields": {"IconAds": "#icon"}}],
             "children": [{"id": "icon", "name": "Icon"},
                          {"name": "Spinner", "components": [{"type": "RotateLoop", "fields": {"rotateSpeed": -90}}]}]},
            {"id": "toast", "name": "Toast", "active": false}]}])");
    VornCommonCanvas* ui = VornCommon::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject().name(), "AuthoredCanvas");
    EXPECT_EQ(Popup().gameObject().name(), "Loading");
    Popup().ShowLoading(true, 1);
    EXPECT_EQ(Popup().IconAds->name(), "Icon");
    EXPECT_TRUE(IconShown());
}

TEST_F(LoadingOverlayTest, ATemplateWithoutTheOverlayFallsBackToTheBuiltInOne) {
    vorn::testing::TempAssets assets("canvas");
    // This template has an object but no canvas component on it. It counts as unusable: one error
    // is logged and the built-in canvas takes over.
    assets.Write("VornCommonCanvas", R"([{"name": "Empty"}])");
    vorn::testing::LineCapture log;
    VornCommonCanvas* ui = VornCommon::UI();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject().name(), "VornCommonCanvas");
    EXPECT_EQ(log.Count(engine::log::Level::Error, "VornCommonCanvas"), 1u);
    Popup().ShowLoading(false, 1);
    EXPECT_TRUE(Shown());
}

TEST_F(LoadingOverlayTest, HidesItselfAfterItsTimeOutInRealTime) {
    int hides = 0;
    Popup().actionHideCustomLoading = [&] { ++hides; };
    engine::Time::SetTimeScale(0);  // adverts and popups may stop game time
    Popup().ShowLoading(true, 2);
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(IconShown());
    // 1.9 and then 2.1 seconds bracket the time-out of 2.
    Seconds(1.9);
    EXPECT_TRUE(Shown());
    Seconds(0.2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(hides, 1);
}

TEST_F(LoadingOverlayTest, HideRunsTheGameHookAndCancelsTheTimeOut) {
    int hides = 0;
    Popup().ShowLoading(false, 1);
    EXPECT_FALSE(IconShown());
    Popup().HideLoading();  // no hook set yet: nothing to run
    Popup().actionHideCustomLoading = [&] { ++hides; };
    Popup().ShowLoading(true, 20);
    Popup().HideLoading();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(hides, 1);
    // Longer than the 20 second time-out. A wait that was still pending would run the hook again
    // and make the count 2.
    Seconds(21);
    EXPECT_EQ(hides, 1);
}

TEST_F(LoadingOverlayTest, ShowingAgainRestartsTheWait) {
    Popup().ShowLoading(true, 2);
    Seconds(1.5);
    Popup().ShowLoading(true, 2);
    // 3 seconds after the first show but only 1.5 after the second, so the overlay is still up
    // only if the second call restarted the wait. At 2.1 seconds it is gone.
    Seconds(1.5);
    EXPECT_TRUE(Shown());
    Seconds(0.6);
    EXPECT_FALSE(Shown());
}

TEST_F(LoadingOverlayTest, SpinnerTurnsByGameTimeOrByAFixedStep) {
    auto& game = Make("Game").AddComponent<RotateLoop>();
    auto& fixed = Make("Fixed").AddComponent<RotateLoop>();
    // In this mode each frame turns by speed times 0.02, whatever the frame length: -200 * 0.02 =
    // -4 degrees, or -240 after 60 frames. The other spinner follows game time and reaches -200
    // after one second.
    fixed.useUnscaleTime = true;
    Frames(60);  // one second at 60 frames a second
    EXPECT_NEAR(game.transform().localEulerAngles().z, -200, 0.5);
    EXPECT_NEAR(fixed.transform().localEulerAngles().z, -200 * 0.02 * 60, 0.5);

    engine::Time::SetTimeScale(0);
    Frames(10);
    EXPECT_NEAR(game.transform().localEulerAngles().z, -200, 0.5);
    // Ten more frames add -40 degrees and give -280 although game time is stopped. The angle is
    // compared as a running total, not wrapped into 0 to 360.
    EXPECT_NEAR(fixed.transform().localEulerAngles().z, -200 * 0.02 * 70, 0.5);
}

}  // namespace
