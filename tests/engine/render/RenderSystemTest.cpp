// Frames of small scenes, checked through screenshots read back from PNG files.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SpriteMask.h"

namespace render_test {
namespace {

using engine::Vec3;

// Both sprites are 40 x 40 pixels with square corners, which is 0.4 world units at 100 pixels per
// unit.
constexpr const char* kRedKey = "shape:roundrect:#FF0000:40:40:0";
constexpr const char* kBlueKey = "shape:roundrect:#0000FF:40:40:0";
constexpr const char* kRed = "#FF0000FF";
constexpr const char* kBlue = "#0000FFFF";
constexpr const char* kGrey = "#336699FF";

// Red covers screen x 50..90 and blue 70..110 (y 30..70): they overlap on 70..90.
class Frame : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // This background reads back as kGrey: 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, or 33,
        // 66 and 99 in hex.
        MakeCamera({0.2f, 0.4f, 0.6f, 1});
    }
    std::shared_ptr<engine::Texture> Shot() { return Screenshot(); }
};

TEST_F(Frame, SpritesLandWhereTheCameraPutsThemAndOrderDecidesOverlaps) {
    auto& red = MakeSprite(kRedKey, {-0.3f, 0, 0}, 0);
    auto& blue = MakeSprite(kBlueKey, {-0.1f, 0, 0}, 1);
    auto shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->width(), kWidth);
    EXPECT_EQ(shot->height(), kHeight);
    EXPECT_EQ(PixelAt(*shot, 55, 50), kRed);
    EXPECT_EQ(PixelAt(*shot, 105, 50), kBlue);
    EXPECT_EQ(PixelAt(*shot, 80, 50), kBlue);  // higher sorting order on top
    EXPECT_EQ(PixelAt(*shot, 80, 69), kBlue);
    EXPECT_EQ(PixelAt(*shot, 80, 71), kGrey);  // camera background
    EXPECT_EQ(PixelAt(*shot, 49, 50), kGrey);
    EXPECT_EQ(PixelAt(*shot, 150, 50), kGrey);

    red.sortingOrder = 2;
    // A screenshot is a finished picture, so each change to the scene needs a new Shot() before it
    // can be checked.
    EXPECT_EQ(PixelAt(*Shot(), 80, 50), kRed);
    blue.SetEnabled(false);
    EXPECT_EQ(PixelAt(*Shot(), 105, 50), kGrey);
}

TEST_F(Frame, SameOrderDrawsFartherFirstThenHierarchyOrder) {
    // A larger z is farther from the camera. With equal sorting orders the farther sprite is drawn
    // first and the nearer one covers it.
    auto& red = MakeSprite(kRedKey, {-0.3f, 0, 5}, 0);
    auto& blue = MakeSprite(kBlueKey, {-0.1f, 0, 0}, 0);
    EXPECT_EQ(PixelAt(*Shot(), 80, 50), kBlue) << "blue is nearer";
    red.transform().SetPosition({-0.3f, 0, -1});
    EXPECT_EQ(PixelAt(*Shot(), 80, 50), kRed) << "red is nearer";
    red.transform().SetPosition({-0.3f, 0, 0});
    EXPECT_EQ(PixelAt(*Shot(), 80, 50), kBlue) << "same depth: the later object on top";
    // At equal depth the hierarchy decides: moving blue to the front of its siblings draws it
    // first, so red ends up on top.
    blue.transform().SetAsFirstSibling();
    EXPECT_EQ(PixelAt(*Shot(), 80, 50), kRed);
}

TEST_F(Frame, TransformScaleRotationFlipAndAlphaApply) {
    auto& red = MakeSprite(kRedKey, {0.5f, 0, 0});
    red.transform().SetLocalScale({2, 0.5f, 1});  // 80 x 20 pixels round (150, 50)
    red.color.a = 0.5f;
    auto shot = Shot();
    // Half of red over the background: (255 + 51) / 2 = 153 = 99 hex, 102 / 2 = 51 = 33 hex, and
    // 153 / 2 = 76.5, which comes out as 4C.
    EXPECT_EQ(PixelAt(*shot, 112, 50), "#99334CFF");  // half red over the background
    EXPECT_EQ(PixelAt(*shot, 150, 58), "#99334CFF");
    EXPECT_EQ(PixelAt(*shot, 150, 62), kGrey);
    red.transform().SetLocalEulerAngles({0, 0, 90});  // now 20 x 80
    shot = Shot();
    // After the quarter turn the sprite covers x 140..160 and y 10..90, so y 85 is now inside it
    // and x 120, covered before, is background.
    EXPECT_EQ(PixelAt(*shot, 150, 85), "#99334CFF");
    EXPECT_EQ(PixelAt(*shot, 120, 50), kGrey);
}

TEST_F(Frame, MasksShowRenderersOnlyOutsideOrInside) {
    auto& maskObject = Make("Mask");
    maskObject.transform().SetPosition({-0.3f, 0, 0});
    // The mask is 100 pixels tall, the full screen height, so only its x range decides what the
    // two sprites below show.
    maskObject.AddComponent<engine::SpriteMask>().size = {0.2f, 1};  // screen x 60..80
    auto& outside = MakeSprite(kRedKey, {-0.3f, 0, 0});
    outside.maskInteraction = engine::SpriteMaskInteraction::VisibleOutsideMask;
    auto& inside = MakeSprite(kBlueKey, {0.5f, 0, 0});
    inside.transform().SetPosition({-0.3f, 0.25f, 0});  // y 55..95, over the mask's x
    // Blue covers the same x 50..90 as red but is cut the opposite way: only its part over x
    // 60..80 remains.
    inside.maskInteraction = engine::SpriteMaskInteraction::VisibleInsideMask;
    auto shot = Shot();
    EXPECT_EQ(PixelAt(*shot, 55, 40), kRed);
    EXPECT_EQ(PixelAt(*shot, 70, 40), kGrey) << "red hidden under the mask";
    EXPECT_EQ(PixelAt(*shot, 85, 40), kRed);
    EXPECT_EQ(PixelAt(*shot, 70, 80), kBlue);
    EXPECT_EQ(PixelAt(*shot, 55, 80), kGrey) << "blue shown only inside the mask";
}

TEST_F(Frame, CamerasDrawByDepthIntoTheirViewports) {
    auto& second = Make("Right");
    auto& camera = second.AddComponent<engine::Camera>();
    camera.orthographicSize = 0.5f;
    camera.depth = 1;
    // The viewport is the right half of the screen, x 100..200. It keeps the full height, so the
    // scale stays at 100 pixels per unit and the world origin lands on x 150.
    camera.rect = {0.5f, 0, 0.5f, 1};
    camera.backgroundColor = {0, 1, 0, 1};
    MakeSprite(kRedKey, {0, 0, 0});
    auto shot = Shot();
    EXPECT_EQ(PixelAt(*shot, 10, 10), kGrey);
    EXPECT_EQ(PixelAt(*shot, 190, 10), "#00FF00FF");
    // The first camera draws the sprite over x 80..120. The second has the higher depth, so it
    // draws later and its background wipes everything from x 100 on.
    EXPECT_EQ(PixelAt(*shot, 95, 50), kRed) << "left camera: sprite at the screen centre";
    EXPECT_EQ(PixelAt(*shot, 105, 50), "#00FF00FF") << "right camera covers the right half";
    EXPECT_EQ(PixelAt(*shot, 150, 50), kRed) << "right camera: sprite at its viewport centre";
}

TEST_F(Frame, OverlayAndCameraEventsDrawOnTop) {
    MakeSprite(kRedKey, {0, 0, 0});
    int cameras = 0;
    // The handler runs once for each camera drawn. The scale is the 100 pixel screen height over
    // twice the orthographic size of 0.5.
    system().cameraDrawn.Add([&](engine::Camera&, engine::RenderContext& ctx) {
        ++cameras;
        EXPECT_FLOAT_EQ(ctx.pixelsPerUnit(), 100);
    });
    // The overlay works in screen pixels, not world units: a white square over x 95..105 and y
    // 45..55, inside the red sprite at x 80..120.
    system().overlay.Add([](engine::RenderDevice& d) { d.FillRect({95, 45, 10, 10}, {1, 1, 1, 1}); });
    auto shot = Shot();
    EXPECT_EQ(cameras, 1);
    EXPECT_EQ(PixelAt(*shot, 100, 50), "#FFFFFFFF");
    EXPECT_EQ(PixelAt(*shot, 85, 50), kRed);
}

TEST_F(Frame, EachWorldFrameDrawsUnlessTurnedOff) {
    // The null device draws nothing but counts frames and quads. The camera from SetUp belongs to
    // the world, so it outlives the change of render system.
    ResetSystem(std::make_unique<engine::NullRenderDevice>(kWidth, kHeight));
    MakeSprite(kRedKey, {0, 0, 0});
    MakeSprite(kBlueKey, {50, 0, 0});  // out of view: culled
    Frames(3);
    const auto& stats = system().device().stats();
    EXPECT_EQ(stats.frames, 3);
    // One quad in each of the three frames: the red sprite alone, as blue lies 5000 pixels to the
    // right of the centre.
    EXPECT_EQ(stats.quads, 3);
    system().drawEveryFrame = false;
    Frames(2);
    // stats is a reference into the device, so it shows the current count without being fetched
    // again.
    EXPECT_EQ(stats.frames, 3);
}

TEST_F(Frame, ScreenshotOnTheNullBackEndFailsWithAnError) {
    ResetSystem(std::make_unique<engine::NullRenderDevice>(kWidth, kHeight));
    engine::log::Quiet quiet;
    EXPECT_FALSE(system().SaveScreenshot(::testing::TempDir() + "never.png"));
    // The error still reaches the recent log while quiet is alive, and it names the file that
    // could not be written.
    EXPECT_NE(engine::log::Recent().back().text.find("never.png"), std::string::npos);
}

TEST_F(Frame, FrameFollowsTheScreenSize) {
    // The device was made for 200 x 100 in SetUp; the next frame has to pick up the new size by
    // itself. TearDown restores the screen for later tests.
    engine::Screen::Set(120, 80, 96);
    auto shot = Shot();
    EXPECT_EQ(shot->width(), 120);
    EXPECT_EQ(shot->height(), 80);
}

}  // namespace
}  // namespace render_test
