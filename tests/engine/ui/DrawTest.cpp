/*
 * Draws canvases into a small offscreen picture and checks the colour of single pixels. The
 * fixture sets up the screen, renderer, camera and one canvas; tests add images or text, then call
 * At, which draws a frame before it reads, so a changed property shows at the next check.
 * Positions are canvas units from the centre, and blue means that only the camera's background is
 * there. Tests of text also read the size chosen or the warnings logged, and the last one counts
 * quads on a device that draws nothing.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/support/LogCapture.h"
#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/render/CameraCapture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace vorn::testing {
namespace {

using engine::Color;
using engine::Vec2;

constexpr Color kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1}, kBlue{0, 0, 1, 1};

// A 216 x 384 picture (canvas scale 0.2) behind a blue camera.
class Drawing : public UiTest {
protected:
    Drawing() {
        engine::Screen::Set(216, 384, 420);
        // The same size as the screen set above, so that At can turn canvas units straight into
        // pixels of the picture.
        render = std::make_unique<engine::RenderSystem>(std::make_unique<engine::OffscreenRenderDevice>(216, 384));
        auto& cam = Make("Main Camera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<engine::Camera>();
        camera->backgroundColor = kBlue;
        canvas = &MakeCanvas();
    }
    // Runs before the base fixture is torn down, so the renderer is gone first.
    ~Drawing() override { render.reset(); }

    // The pixel at canvas units from the centre (scale 0.2).
    Color At(Vec2 canvasPoint) {
        render->DrawFrame();
        auto pixels = render->device().ReadPixels();
        // The centre is pixel (108, 192) and one canvas unit is 0.2 pixels, so (150, 0) lands on x
        // = 108 + 30 = 138.
        int x = static_cast<int>(108 + canvasPoint.x * 0.2f), y = static_cast<int>(192 + canvasPoint.y * 0.2f);
        // Canvas y grows upwards while picture rows are counted from the top, hence the flip
        // against the last row, 383.
        return pixels->ColorAt(x, 383 - y);
    }
    static void ExpectColor(Color got, Color want, float tolerance = 0.02f) {
        EXPECT_NEAR(got.r, want.r, tolerance);
        EXPECT_NEAR(got.g, want.g, tolerance);
        EXPECT_NEAR(got.b, want.b, tolerance);
    }

    std::unique_ptr<engine::RenderSystem> render;
    engine::Camera* camera = nullptr;
    engine::ui::Canvas* canvas = nullptr;
};

TEST_F(Drawing, CanvasesDrawOverTheCameraInSortingOrder) {
    MakeImage("Red", *canvas, {0, 0}, {400, 400}).color = kRed;
    auto& top = MakeCanvas("Top", 1);
    // Green covers x from -100 to 300 and red from -200 to 200, so 150 lies in both, -150 only in
    // red and 250 only in green.
    MakeImage("Green", top, {100, 0}, {400, 400}).color = kGreen;
    ExpectColor(At({-150, 0}), kRed);
    ExpectColor(At({150, 0}), kGreen);
    ExpectColor(At({300, 300}), kBlue);
    top.sortingOrder = -1;
    ExpectColor(At({150, 0}), kRed);
    // Outside the red square, so this shows that green is still drawn, only lower in the order.
    ExpectColor(At({250, 0}), kGreen);
}

TEST_F(Drawing, LaterSiblingsDrawOnTopAndGroupsFade) {
    MakeImage("Red", *canvas, {0, 0}, {400, 400}).color = kRed;
    auto& green = MakeImage("Green", *canvas, {0, 0}, {200, 200});
    green.color = kGreen;
    ExpectColor(At({0, 0}), kGreen);
    auto& group = green.gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.5f;
    ExpectColor(At({0, 0}), {0.5f, 0.5f, 0}, 0.03f);
    auto& outer = canvas->gameObject().AddComponent<engine::ui::CanvasGroup>();
    outer.alpha = 0.5f;  // multiplies: green at 0.25 over red at 0.5 over blue
    // Red at half over blue gives (0.5, 0, 0.5); green at a quarter over that gives (0.375, 0.25,
    // 0.375).
    ExpectColor(At({0, 0}), {0.375f, 0.25f, 0.375f}, 0.03f);
    outer.alpha = 0;
    ExpectColor(At({0, 0}), kBlue);
}

TEST_F(Drawing, FilledImageShowsOnlyItsFill) {
    auto& bar = MakeImage("Bar", *canvas, {0, 0}, {500, 100});
    bar.color = kGreen;
    bar.type = engine::ui::ImageType::Filled;
    bar.fillMethod = engine::ui::FillMethod::Horizontal;
    bar.fillAmount = 0.5f;
    // The bar spans -250 to 250 and fills from the left, so at one half the fill ends at 0.
    ExpectColor(At({-100, 0}), kGreen);
    ExpectColor(At({100, 0}), kBlue);
    bar.fillAmount = 1;
    ExpectColor(At({100, 0}), kGreen);
}

TEST_F(Drawing, MaskClipsItsChildren) {
    auto& mask = MakeRect("Mask", *canvas, {0, 0}, {200, 200});
    mask.gameObject().AddComponent<engine::ui::RectMask2D>();
    MakeImage("Wide", mask, {0, 0}, {800, 100}).color = kRed;
    ExpectColor(At({50, 0}), kRed);
    // Inside the image, which reaches to 400, but outside the mask, which ends at 100.
    ExpectColor(At({250, 0}), kBlue);
}

TEST_F(Drawing, RichTextDrawsItsRunsInTheirColours) {
    auto& label = MakeRect("Label", *canvas, {0, 0}, {1000, 400}).gameObject().AddComponent<engine::ui::Text>();
    label.fontSize = 200;
    // White has a high green part, so text that ignored its colour tag would be counted in other
    // below.
    label.color = Color::white();
    label.alignment = engine::TextAnchor::MiddleCenter;
    label.text = "<color=#FF0000>HHHH</color>";
    render->DrawFrame();
    auto pixels = render->device().ReadPixels();
    int red = 0, other = 0;
    for (int y = 0; y < pixels->height(); ++y)
        for (int x = 0; x < pixels->width(); ++x) {
            Color c = pixels->ColorAt(x, y);
            // Edge pixels blend red with the blue behind and may fall in neither count, so only
            // clear matches are counted.
            if (c.r > 0.8f && c.g < 0.2f && c.b < 0.2f) ++red;
            else if (c.g > 0.5f) ++other;  // no white text anywhere
        }
    EXPECT_GT(red, 50);
    EXPECT_EQ(other, 0);
    label.SetEnabled(false);
    ExpectColor(At({0, 0}), kBlue);
}

TEST_F(Drawing, BestFitPicksTheLargestSizeThatFits) {
    // Canvas scale 0.2: the 700 x 150 box is 140 x 30 pixels.
    auto& label = MakeRect("Label", *canvas, {0, 0}, {700, 150}).gameObject().AddComponent<engine::ui::Text>();
    label.resizeTextForBestFit = true;
    label.resizeTextMinSize = 10;
    label.resizeTextMaxSize = 300;
    // Measures the current text in pixels, as the box is drawn, with half a pixel to spare for
    // rounding. It reads label.text when called, so the text has to be set first.
    auto fits = [&](int size) {
        engine::TextStyle style;
        style.fontSize = static_cast<float>(size) * 0.2f;
        style.maxWidth = 140;
        Vec2 need = engine::LayoutText(label.text, style).size;
        return need.x <= 140.5f && need.y <= 30.5f;
    };
    // A short and a very short text, a long one that may have to wrap, and one without spaces.
    for (const char* text : {"Level complete", "OK", "Einstellungsmöglichkeiten der Spielsteuerung", "关卡完成了"}) {
        label.text = text;
        render->DrawFrame();
        // Read after drawing, since the size is chosen for the text just set.
        int size = label.drawnFontSize();
        // At the smallest size the text may overflow, as there is nothing smaller to fall back on.
        EXPECT_TRUE(fits(size) || size == 10) << text << " at " << size;
        // At the upper limit a larger size might fit as well, so there is nothing to compare.
        if (size < 300) {
            EXPECT_FALSE(fits(size + 1)) << text << ": " << size + 1 << " fits too";
        }
    }
}

TEST_F(Drawing, InvalidUtf8IsLoggedOncePerLabel) {
    LogCapture log;
    auto& a = MakeRect("A", *canvas, {0, 100}, {800, 100}).gameObject().AddComponent<engine::ui::Text>();
    auto& b = MakeRect("B", *canvas, {0, -100}, {800, 100}).gameObject().AddComponent<engine::ui::Text>();
    // C3 opens a two-byte sequence, but the bracket cannot continue it.
    a.text = "bad \xC3( bytes";
    // FF occurs nowhere in valid UTF-8. The space ends the escape; without it the letters of "bad"
    // would be read as more hex digits.
    b.text = "also \xFF bad";
    render->DrawFrame();
    // A different fault, a three-byte sequence cut short, in a label that has already been
    // reported: new text must not bring a second warning.
    a.text = "still \xE2\x82 bad";
    render->DrawFrame();
    render->DrawFrame();
    int utf8 = 0;
    for (const std::string& w : log.warnings) utf8 += w.find("UTF-8") != std::string::npos;
    // One for each label, over three draws and three bad texts.
    EXPECT_EQ(utf8, 2);
}

TEST_F(Drawing, CanvasBoundToACameraDrawsWithItUnderTheOverlay) {
    // A sorting order far above the overlay's, to show that it does not lift this canvas over it.
    auto& bound = MakeCanvas("Bound", 100);
    bound.renderMode = engine::ui::RenderMode::ScreenSpaceCamera;
    bound.worldCamera = camera;
    MakeImage("Green", bound, {0, 0}, {400, 400}).color = kGreen;
    MakeImage("Red", *canvas, {150, 0}, {200, 200}).color = kRed;
    ExpectColor(At({0, 0}), kGreen);
    ExpectColor(At({150, 0}), kRed);  // the overlay is on top whatever the sorting order
}

TEST_F(Drawing, RawImageShowsACameraCaptureOrAPartOfATexture) {
    auto& shotGo = Make("Shot Camera");
    auto& shot = shotGo.AddComponent<engine::Camera>();
    shot.backgroundColor = kGreen;
    shot.targetWidth = shot.targetHeight = 32;  // renders only when captured
    auto sprite = engine::CameraCapture::Capture(shot);
    // Stops the test here on failure, as the result is dereferenced below.
    ASSERT_TRUE(sprite);
    auto& raw = MakeRect("Raw", *canvas, {0, 0}, {400, 400}).gameObject().AddComponent<engine::ui::RawImage>();
    raw.SetSprite(*sprite);
    ExpectColor(At({0, 0}), kGreen);
    ExpectColor(At({300, 0}), kBlue);

    // Two pixels, red on the left and green on the right; the texture now takes the place of the
    // captured sprite.
    raw.texture = std::make_shared<engine::Texture>(
        2, 1, std::vector<engine::Pixel>{engine::PackColor(kRed), engine::PackColor(kGreen)});
    // Only the right half of the texture, stretched over the whole box, so even its left side is
    // green.
    raw.uvRect = {0.5f, 0, 0.5f, 1};
    ExpectColor(At({-150, 0}), kGreen);
    raw.uvRect = {0, 0, 0.5f, 1};
    ExpectColor(At({150, 0}), kRed);
}

TEST(DrawingNull, CountsWhatADrawDraws) {
    engine::World world;
    engine::Screen::Set(1080, 1920, 420);
    engine::RenderSystem render(std::make_unique<engine::NullRenderDevice>(1080, 1920));
    auto& go = engine::GameObject::Create("Canvas");
    auto& canvas = go.AddComponent<engine::ui::Canvas>();
    auto& a = engine::GameObject::Create("A", &canvas.transform());
    a.AddComponent<engine::ui::RectTransform>();
    a.AddComponent<engine::ui::Image>();
    // Created inactive, so the first frame should draw A alone.
    auto& b = engine::GameObject::Create("B", &canvas.transform(), nullptr, false);
    b.AddComponent<engine::ui::RectTransform>();
    b.AddComponent<engine::ui::Image>();
    // Stepping the world is enough to draw; DrawFrame is not called here.
    world.Step();
    auto quads = render.device().stats().quads;
    EXPECT_EQ(quads, 1);
    b.SetActive(true);
    world.Step();
    // The device keeps adding up over frames, so the earlier count is subtracted: the second frame
    // drew both images.
    EXPECT_EQ(render.device().stats().quads - quads, 2);
}

}  // namespace
}  // namespace vorn::testing
