// Capturing a camera into a sprite, with the pixel back end and with the null one.
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/core/Log.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/Sprite.h"

namespace render_test {
namespace {

using engine::CameraCapture;

class Capture : public RenderTest {};

TEST_F(Capture, MakesAnOpaqueSpriteOfTheTargetSizeShowingTheCamera) {
    // The camera clears to opaque green, which is the background the disc is blended with.
    auto& camera = MakeCamera({0, 1, 0, 1});
    camera.targetWidth = 64, camera.targetHeight = 32;
    MakeSprite("shape:circle:#FF000080:20", {0, 0, 0});  // half transparent: comes out blended
    auto sprite = CameraCapture::Capture(camera);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture().width(), 64);
    EXPECT_EQ(sprite->texture().height(), 32);
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 64, 32}));
    EXPECT_FLOAT_EQ(sprite->pixelsPerUnit(), 100);
    EXPECT_EQ(sprite->pivot(), (engine::Vec2{0.5f, 0.5f}));
    // 32 pixels high over one world unit: the 0.2-unit disc is about 6 pixels across.
    EXPECT_EQ(PixelAt(sprite->texture(), 32, 16), "#807F00FF");
    // This pixel lies outside the disc and shows the plain clear colour.
    EXPECT_EQ(PixelAt(sprite->texture(), 2, 2), "#00FF00FF");
    // The top byte is alpha. Half-transparent red over opaque green gives red 0x80 and green 255 -
    // 128 = 0x7F, but the result must stay fully opaque.
    for (engine::Pixel p : sprite->texture().premultiplied()) ASSERT_EQ(p >> 24, 0xFFu);
    EXPECT_EQ(camera.targetWidth, 64) << "the camera keeps its target";
}

TEST_F(Capture, AGivenSizeWinsAndTheFrameIsUntouched) {
    auto& camera = MakeCamera({0, 0, 1, 1});
    // The size passed in decides, since this camera has no target size of its own.
    auto sprite = CameraCapture::Capture(camera, 30, 20);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture().width(), 30);
    EXPECT_EQ(sprite->texture().height(), 20);
    // The requested size is not written back to the camera.
    EXPECT_EQ(camera.targetWidth, 0);
    auto shot = Screenshot();
    // A screenshot taken after the capture still has the frame's width, not 30.
    EXPECT_EQ(shot->width(), kWidth);
}

TEST_F(Capture, TheNullBackEndStillGivesASpriteOfTheSize) {
    // The null device keeps no pixels, so only the sprite's existence and size can be checked.
    ResetSystem(std::make_unique<engine::NullRenderDevice>(kWidth, kHeight));
    auto sprite = CameraCapture::Capture(MakeCamera(), 16, 8);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->texture().width(), 16);
    EXPECT_EQ(sprite->texture().height(), 8);
}

// Does not use the render fixture: a world exists for the objects, but no render system, so
// Capture returns null.
TEST(CaptureWithoutSystem, IsNullAndLogged) {
    engine::World world;
    auto& go = engine::GameObject::Create("Camera");
    auto& camera = go.AddComponent<engine::Camera>();
    engine::log::Quiet quiet;
    EXPECT_EQ(CameraCapture::Capture(camera), nullptr);
    // Reads the newest log entry, so the message must be the last thing Capture logs.
    EXPECT_NE(engine::log::Recent().back().text.find("no render system"), std::string::npos);
}

}  // namespace
}  // namespace render_test
