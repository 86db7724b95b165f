#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"

namespace vorn::testing {
namespace {

using engine::Rect;
using engine::Vec2;
using engine::Vec3;
using engine::ui::RectTransform;

void ExpectRect(Rect got, Rect want) {
    EXPECT_NEAR(got.x, want.x, 0.01f);
    EXPECT_NEAR(got.y, want.y, 0.01f);
    EXPECT_NEAR(got.width, want.width, 0.01f);
    EXPECT_NEAR(got.height, want.height, 0.01f);
}

class Layout : public UiTest {
protected:
    // A panel stretched over the canvas less 100 units each side, a child anchored to its top-right
    // corner with its pivot there, and a child centred with a bottom-left pivot.
    void Build() {
        canvas = &MakeCanvas();
        panel = &MakeRect("Panel", *canvas, {0, 0}, {-200, -200});
        panel->anchorMin = {0, 0};
        panel->anchorMax = {1, 1};
        corner = &MakeRect("Corner", *panel, {-10, -20}, {100, 50});
        corner->anchorMin = corner->anchorMax = corner->pivot = {1, 1};
        centred = &MakeRect("Centred", *panel, {30, 40}, {60, 80});
        centred->pivot = {0, 0};
        engine::ui::Canvas::ForceUpdateCanvases();
    }
    engine::ui::Canvas* canvas = nullptr;
    RectTransform *panel = nullptr, *corner = nullptr, *centred = nullptr;
};

TEST_F(Layout, AnchorsAndPivotsPlaceRectsAtReferenceScale) {
    Build();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1);
    ExpectRect(panel->ScreenRect(), {100, 100, 880, 1720});
    ExpectRect(corner->ScreenRect(), {980 - 10 - 100, 1820 - 20 - 50, 100, 50});
    ExpectRect(centred->ScreenRect(), {540 + 30, 960 + 40, 60, 80});
    EXPECT_EQ(corner->rect(), (Rect{-100, -50, 100, 50}));
}

// On a half-size screen the canvas keeps its 1080 x 1920 units at scale 0.5; on a wide screen
// matched by height the canvas grows wider in units, and the stretched panel with it.
TEST_F(Layout, SameLayoutAtOtherCanvasScales) {
    engine::Screen::Set(540, 960, 420);
    Build();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 0.5f);
    ExpectRect(panel->ScreenRect(), {50, 50, 440, 860});
    ExpectRect(corner->ScreenRect(), {435, 875, 50, 25});  // canvas (870, 1750) halved
    ExpectRect(centred->ScreenRect(), {270 + 15, 480 + 20, 30, 40});
    ExpectRect(centred->CanvasRect(), {540 + 30, 960 + 40, 60, 80});

    engine::Screen::Set(1920, 1920, 420);
    canvas->GetComponent<engine::ui::CanvasScaler>()->matchWidthOrHeight = 1;
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_FLOAT_EQ(canvas->scaleFactor, 1);
    EXPECT_EQ(canvas->size(), (Vec2{1920, 1920}));
    ExpectRect(panel->ScreenRect(), {100, 100, 1720, 1720});
    ExpectRect(corner->ScreenRect(), {1820 - 10 - 100, 1820 - 20 - 50, 100, 50});
}

TEST_F(Layout, ScaleMatchBlendsWidthAndHeightInLogSpace) {
    engine::ui::CanvasScaler scaler;
    scaler.uiScaleMode = engine::ui::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1080, 1920};
    scaler.matchWidthOrHeight = 0.5f;
    EXPECT_NEAR(scaler.ScaleFor({2160, 960}), 1, 1e-5f);  // twice as wide, half as high
    scaler.matchWidthOrHeight = 0;
    EXPECT_NEAR(scaler.ScaleFor({2160, 960}), 2, 1e-5f);
    scaler.uiScaleMode = engine::ui::ScaleMode::ConstantPixelSize;
    scaler.scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(scaler.ScaleFor({2160, 960}), 1.5f);
}

TEST_F(Layout, ParentResizeKeepsAnchoredPositionsAndMovesTheAnchoredChildren) {
    Build();
    panel->sizeDelta = {-400, -200};
    Frames(1);
    ExpectRect(corner->ScreenRect(), {880 - 10 - 100, 1820 - 20 - 50, 100, 50});
    EXPECT_EQ(corner->anchoredPosition, (Vec2{-10, -20}));
}

// Moves made through the Transform are kept: the lay-out folds them into anchoredPosition
// instead of snapping the object back.
TEST_F(Layout, TransformMovesAreFoldedIntoTheAnchoredPosition) {
    Build();
    Vec3 local = corner->transform().localPosition();
    corner->transform().SetLocalPosition({local.x, local.y - 300, local.z});
    EXPECT_EQ(corner->GetAnchoredPosition(), (Vec2{-10, -320}));
    Frames(1);
    EXPECT_EQ(corner->anchoredPosition, (Vec2{-10, -320}));
    EXPECT_FLOAT_EQ(corner->transform().localPosition().y, local.y - 300);
    // Both at once: a field change and a Transform move in the same frame add up.
    corner->anchoredPosition.x = -50;
    corner->transform().SetLocalPosition(corner->transform().localPosition() + Vec3{0, 100, 0});
    Frames(1);
    EXPECT_EQ(corner->anchoredPosition, (Vec2{-50, -220}));
}

TEST_F(Layout, RotationAndScaleOfTheTransformApply) {
    Build();
    centred->transform().SetLocalScale({2, 2, 1});
    ExpectRect(centred->ScreenRect(), {540 + 30, 960 + 40, 120, 160});
    centred->transform().SetLocalEulerAngles({0, 0, 90});
    ExpectRect(centred->ScreenRect(), {570 - 160, 1000, 160, 120});
}

TEST_F(Layout, SetNativeSizeTakesTheSpritePixels) {
    Build();
    auto& image = centred->gameObject().AddComponent<engine::ui::Image>();
    image.sprite = engine::Sprite::Create(std::make_shared<engine::Texture>(64, 32, engine::Pixel{0xFFFFFFFF}));
    image.SetNativeSize();
    EXPECT_EQ(centred->sizeDelta, (Vec2{64, 32}));
    EXPECT_EQ(centred->size(), (Vec2{64, 32}));
}

TEST_F(Layout, CanvasBoundToACameraLiesInItsWorldAndCoversItsViewport) {
    auto& camGo = Make("Camera");
    camGo.transform().SetPosition({3, 4, -10});
    auto& camera = camGo.AddComponent<engine::Camera>();
    camera.rect = {0, 0.5f, 1, 0.5f};  // the top half of the screen
    auto& c = MakeCanvas("Bound");
    c.renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    c.worldCamera = &camera;
    auto& box = MakeRect("Box", c, {0, 0}, {100, 100});
    engine::ui::Canvas::ForceUpdateCanvases();
    EXPECT_EQ(c.pixelRect(), (Rect{0, 960, 1080, 960}));
    EXPECT_EQ(c.size(), (Vec2{1080, 960}));  // scaled by width: 1080 / 1080
    Vec3 centre = box.transform().position();
    EXPECT_NEAR(centre.x, 3, 1e-4f);
    EXPECT_NEAR(centre.y, 4, 1e-4f);
    ExpectRect(box.ScreenRect(), {490, 1390, 100, 100});
    // Without its camera the canvas falls back to the whole screen.
    camGo.SetActive(false);
    engine::ui::Canvas::ForceUpdateCanvases();
    ExpectRect(box.ScreenRect(), {490, 910, 100, 100});
}

}  // namespace
}  // namespace vorn::testing
