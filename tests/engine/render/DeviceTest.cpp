// The pixel back end's primitives, read back pixel by pixel.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "RenderFixture.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/OffscreenRenderDevice.h"
#include "engine/render/Shapes.h"

namespace render_test {
namespace {

using engine::Color;
using engine::OffscreenRenderDevice;
using engine::QuadDraw;
using engine::Rect;
using engine::Texture;

constexpr const char* kBlack = "#000000FF";
constexpr const char* kRed = "#FF0000FF";
constexpr const char* kGreen = "#00FF00FF";

// Left half red, right half green.
std::shared_ptr<Texture> Halves(int w, int h) {
    std::vector<engine::Pixel> px(static_cast<std::size_t>(w) * h);
    // Pixels are packed as alpha, red, green, blue from the top byte down. All rows are alike, so
    // the pattern does not depend on which row comes first.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px[static_cast<std::size_t>(y) * w + x] = x < w / 2 ? 0xFFFF0000u : 0xFF00FF00u;
    return std::make_shared<Texture>(w, h, std::move(px));
}

// Keeps one 32 by 32 frame open for the whole test, so draws add up on it. The tests count on
// untouched pixels reading as opaque black.
class Device : public ::testing::Test {
protected:
    Device() : device_(32, 32) { device_.BeginFrame(32, 32); }
    // Here y counts up from the bottom, while the texture from ReadPixels counts down from the
    // top. Loops that index that texture directly therefore use 31 - y. Each call reads the frame
    // anew.
    std::string At(int x, int y) { return PixelAt(*device_.ReadPixels(), x, y); }
    void Quad(const Texture& t, Rect dest, auto&& adjust) {
        QuadDraw q;
        q.texture = &t;
        q.dest = dest;
        // Runs after the texture and destination are set, so a caller can override these as well.
        adjust(q);
        device_.DrawQuad(q);
    }
    OffscreenRenderDevice device_;
};

TEST_F(Device, QuadCoversExactlyItsPixelsAtAnyScale) {
    auto red = std::make_shared<Texture>(4, 4, 0xFFFF0000u);
    Quad(*red, {10, 10, 4, 4}, [](QuadDraw&) {});
    // Stretched from 4 by 4 to 8 by 6, it must fill x 20 to 27 and y 2 to 7; the far edges 28 and
    // 8 are outside.
    Quad(*red, {20, 2, 8, 6}, [](QuadDraw&) {});
    for (auto [x, y, want] : std::vector<std::tuple<int, int, const char*>>{
             {10, 10, kRed}, {13, 13, kRed}, {9, 10, kBlack}, {14, 13, kBlack}, {10, 14, kBlack}, {10, 9, kBlack},
             {20, 2, kRed}, {27, 7, kRed}, {28, 7, kBlack}, {27, 8, kBlack}})
        EXPECT_EQ(At(x, y), want) << x << "," << y;
}

TEST_F(Device, RotationFlipAndFillMoveTheRightTexels) {
    auto halves = Halves(8, 8);
    // Turned a quarter counter-clockwise about its centre, the left (red) half ends at the bottom.
    Quad(*halves, {0, 0, 8, 8}, [](QuadDraw& q) { q.rotation = 90; });
    EXPECT_EQ(At(4, 1), kRed);
    EXPECT_EQ(At(4, 6), kGreen);
    // Mirrored: red on the right.
    Quad(*halves, {10, 0, 8, 8}, [](QuadDraw& q) { q.flipX = true; });
    // The quad starts at x 10, so mirrored green covers 10 to 13 and red 14 to 17.
    EXPECT_EQ(At(11, 4), kGreen);
    EXPECT_EQ(At(16, 4), kRed);
    // A fill keeps the left quarter only.
    Quad(*halves, {20, 0, 8, 8}, [](QuadDraw& q) { q.fill = {0, 0, 0.25f, 1}; });
    // A quarter of 8 pixels is 2, so only columns 20 and 21 are drawn.
    EXPECT_EQ(At(21, 4), kRed);
    EXPECT_EQ(At(22, 4), kBlack);
    // A source region picks texels: the right column only.
    Quad(*halves, {0, 20, 4, 4}, [](QuadDraw& q) { q.source = {6, 0, 2, 8}; });
    // The source starts at texel column 6, inside the green half, so even the leftmost pixel is
    // green.
    EXPECT_EQ(At(0, 20), kGreen);
}

TEST_F(Device, TintAndAlphaBlendOverWhatIsThere) {
    auto white = std::make_shared<Texture>(2, 2, 0xFFFFFFFFu);
    Quad(*white, {0, 0, 2, 2}, [](QuadDraw& q) { q.color = {1, 0, 0, 1}; });
    Quad(*white, {4, 0, 2, 2}, [](QuadDraw& q) { q.color = {1, 1, 1, 0.5f}; });
    device_.FillRect({8, 0, 2, 2}, {0, 0, 1, 0.25f});
    auto halfTransparent = std::make_shared<Texture>(2, 2, 0x80FFFFFFu);
    Quad(*halfTransparent, {12, 0, 2, 2}, [](QuadDraw&) {});
    EXPECT_EQ(At(0, 0), kRed);
    // White at half alpha over black: 0.5 × 255 rounds to 128, or 0x80.
    EXPECT_EQ(At(4, 0), "#808080FF");
    // Blue at a quarter alpha: 0.25 × 255 = 63.75, which rounds to 64, or 0x40.
    EXPECT_EQ(At(8, 0), "#000040FF");
    // Texture pixels are given with straight alpha: 0x80FFFFFF darkens to 0x80 over black, the
    // same as the tinted case.
    EXPECT_EQ(At(12, 0), "#808080FF");
}

TEST_F(Device, ClipsNestAndEachTargetHasItsOwn) {
    device_.PushClip({0, 0, 16, 16});
    device_.PushClip({8, 8, 16, 16});  // intersected: 8..16
    // Clear obeys the clip too, so red fills only the 8 to 16 square.
    device_.Clear({1, 0, 0, 1});
    device_.BeginTarget(4, 4);
    device_.Clear({0, 1, 0, 1});  // the whole target: the frame's clips do not apply
    // Ending the target makes the frame current again with both its clips still in place, so the
    // next PopClip removes the inner one.
    auto target = device_.EndTarget();
    device_.PopClip();
    device_.FillRect({0, 0, 32, 1}, {0, 1, 0, 1});  // only x < 16
    device_.PopClip();
    EXPECT_FALSE(device_.clip());
    EXPECT_EQ(At(8, 8), kRed);
    EXPECT_EQ(At(15, 15), kRed);
    EXPECT_EQ(At(16, 15), kBlack);
    EXPECT_EQ(At(7, 8), kBlack);
    EXPECT_EQ(At(15, 0), kGreen);
    EXPECT_EQ(At(16, 0), kBlack);
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 4);
    EXPECT_EQ(PixelAt(*target, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(*target, 3, 3), kGreen);
}

TEST_F(Device, RoundRectHasRoundCornersAndSolidMiddle) {
    device_.FillRoundRect({0, 0, 20, 10}, 5, {1, 1, 1, 1});
    // The pixel centre (0.5, 0.5) is about 6.4 from the corner's centre (5, 5), beyond the radius
    // of 5. The pixel at (1, 5) is about 3.5 away and so fully covered.
    EXPECT_EQ(At(0, 0), kBlack);
    EXPECT_EQ(At(19, 9), kBlack);
    EXPECT_EQ(At(10, 5), "#FFFFFFFF");
    EXPECT_EQ(At(1, 5), "#FFFFFFFF");
}

TEST_F(Device, DownscaledTexturesAverageInsteadOfAliasing) {
    // One-pixel black and white stripes shrunk read as grey, not as one stripe colour.
    std::vector<engine::Pixel> px(64 * 64);
    // The width is even, so odd and even pixels line up into vertical stripes.
    for (int i = 0; i < 64 * 64; ++i) px[i] = (i % 2) ? 0xFFFFFFFFu : 0xFF000000u;
    Texture stripes(64, 64, std::move(px));
    // Only 8 divides 64 evenly. The others make a pixel span a fractional number of texels, 12.8
    // for size 5, which must still average to grey.
    for (int size : {8, 5, 13, 3}) {
        device_.Clear({0, 0, 0, 1});
        Quad(stripes, {0, 0, static_cast<float>(size), static_cast<float>(size)}, [](QuadDraw&) {});
        auto frame = device_.ReadPixels();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                int red = (frame->At(x, 31 - y) >> 16) & 0xFF;
                EXPECT_NEAR(red, 128, 2) << size << ": " << x << "," << y;
            }
    }
}

TEST_F(Device, UpscaledTexturesAreSmoothWhileOneToOneStaysExact) {
    auto pair = Halves(2, 1);  // a red texel and a green one
    Quad(*pair, {0, 10, 2, 1}, [](QuadDraw&) {});
    EXPECT_EQ(At(0, 10), kRed);
    EXPECT_EQ(At(1, 10), kGreen);
    // At 4.3 a plain interpolation would mix the two texels; at one-to-one scale each pixel must
    // take a single texel instead.
    Quad(*pair, {4.3f, 10, 2, 1}, [](QuadDraw&) {});  // off the pixel grid, still texel for pixel
    EXPECT_EQ(At(4, 10), kRed);
    EXPECT_EQ(At(5, 10), kGreen);
    // Sixteen times wider: the ends keep their texel, the middle fades from red to green.
    Quad(*pair, {0, 0, 16, 1}, [](QuadDraw&) {});
    auto frame = device_.ReadPixels();
    EXPECT_EQ(At(0, 0), kRed);
    EXPECT_EQ(At(15, 0), kGreen);
    // Starts above the largest channel value, so the first pixel passes the comparison.
    int lastRed = 256, blends = 0;
    for (int x = 0; x < 16; ++x) {
        engine::Pixel p = frame->At(x, 31);
        int red = (p >> 16) & 0xFF, green = (p >> 8) & 0xFF;
        EXPECT_LE(red, lastRed) << x;
        // A mix of pure red and pure green keeps a sum of 255; a dip would mean another colour had
        // leaked in.
        EXPECT_NEAR(red + green, 255, 2) << x;
        blends += red > 0 && green > 0;
        lastRed = red;
    }
    // Picking the nearest texel would give no blended pixels at all.
    EXPECT_GE(blends, 6);
}

TEST_F(Device, TurnedQuadsGetSmoothEdgesTexturedOrSolid) {
    auto white = std::make_shared<Texture>(8, 8, 0xFFFFFFFFu);
    // A null texture draws a solid quad, which has to get the same smooth edges as the textured
    // one.
    for (const Texture* texture : {static_cast<const Texture*>(white.get()), static_cast<const Texture*>(nullptr)}) {
        device_.Clear({0, 0, 0, 1});
        QuadDraw q;
        q.texture = texture;
        q.dest = {8, 8, 12, 12};
        q.rotation = 30;
        device_.DrawQuad(q);
        auto frame = device_.ReadPixels();
        int partial = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                int red = (frame->At(x, 31 - y) >> 16) & 0xFF;
                partial += red > 0 && red < 255;
                // The 12-pixel square turns about (14, 14) and its corners reach about 8.5 away,
                // so it stays within 5.5 to 22.5. Pixels beyond this wider box must be untouched.
                if (x < 4 || x > 25 || y < 4 || y > 25) {
                    EXPECT_EQ(red, 0) << x << "," << y;
                }
            }
        EXPECT_EQ(At(14, 14), "#FFFFFFFF") << (texture ? "textured" : "solid");
        // The outline is 48 pixels long, so a smooth edge leaves many partly covered pixels, while
        // a hard one leaves none.
        EXPECT_GT(partial, 20) << (texture ? "textured" : "solid");
    }
}

// Channels within one step of the wanted "#RRGGBB".
void ExpectNearHex(const std::string& got, const std::string& want, const std::string& what) {
    // Steps over '#' and reads the pairs at 1, 3 and 5. A trailing alpha pair in got is ignored.
    for (int i = 1; i < 7; i += 2)
        EXPECT_NEAR(std::stoi(got.substr(i, 2), nullptr, 16), std::stoi(want.substr(i, 2), nullptr, 16), 1)
            << what << ": " << got << " vs " << want;
}

TEST_F(Device, TintsMultiplyEachChannelAndBlendByTheirAlpha) {
    auto grey = std::make_shared<Texture>(4, 4, 0xFF808080u);
    auto white = std::make_shared<Texture>(4, 4, 0xFFFFFFFFu);  // drawn as a mask of the tint
    auto halfRed = std::make_shared<Texture>(4, 4, 0x80FF0000u);
    struct Case {
        const char* what;
        const Texture* texture;
        Color tint;
        float rotation;
        const char* want;  // over green
    };
    // Grey under half red: red is 128 × 0.5 = 64 (0x40) and green keeps 255 × 0.5, about 128
    // (0x80). Texture and tint alpha multiply: 0.5 × 0.5 leaves a quarter of red, 0x40, and three
    // quarters of green, 0xBF. The turned rows expect the same arithmetic from a rotated quad.
    const Case cases[] = {
        {"grey tinted red", grey.get(), {1, 0, 0, 1}, 0, "#800000"},
        {"white tinted red", white.get(), {1, 0, 0, 1}, 0, "#FF0000"},
        {"grey tinted half red", grey.get(), {1, 0, 0, 0.5f}, 0, "#408000"},
        {"half-transparent red", halfRed.get(), {1, 1, 1, 1}, 0, "#807F00"},
        {"half-transparent red faded", halfRed.get(), {1, 1, 1, 0.5f}, 0, "#40BF00"},
        {"turned grey tinted red", grey.get(), {1, 0, 0, 1}, 30, "#800000"},
        {"turned white tinted half blue", white.get(), {0, 0, 1, 0.5f}, 30, "#008080"},
    };
    for (const Case& c : cases) {
        device_.Clear({0, 1, 0, 1});
        Quad(*c.texture, {8, 8, 16, 16}, [&](QuadDraw& q) {
            q.color = c.tint;
            q.rotation = c.rotation;
        });
        // The quad's centre is fully covered at both angles, so edge smoothing does not affect the
        // result.
        ExpectNearHex(At(16, 16), c.want, c.what);
    }
}

TEST_F(Device, AnyQuadStaysInsideTheClip) {
    // Random placements, sizes, turns, flips and fills, many partly or wholly off the target.
    auto halves = Halves(16, 12);
    // The fixed seed repeats the same quads on each run, so a failure can be reproduced.
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> pos(-40, 70), size(0.2f, 90), unit(0, 1), angle(-720, 720);
    device_.PushClip({6, 5, 20, 17});
    for (int i = 0; i < 500; ++i)
        Quad(*halves, {pos(rng), pos(rng), size(rng), size(rng)}, [&](QuadDraw& q) {
            // Every third quad stays unrotated, so upright and turned drawing are both exercised.
            q.rotation = i % 3 ? angle(rng) : 0;
            q.pivot = {unit(rng), unit(rng)};
            q.flipX = i % 2, q.flipY = i % 5 == 0;
            // The fill can start up to halfway across yet is a full width wide, so it often runs
            // past the quad's edge.
            q.fill = {unit(rng) * 0.5f, 0, 1, unit(rng)};
            q.source = i % 4 ? Rect{} : Rect{2, 1, 9, 7};
            if (i % 7 == 3) q.texture = nullptr;  // solid
        });
    device_.PopClip();
    int drawn = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The clip starts at (6, 5) and is 20 by 17, so its last column is 25 and its last row
            // 21.
            bool inside = x >= 6 && x < 26 && y >= 5 && y < 22;
            bool black = At(x, y) == kBlack;
            if (!inside) {
                EXPECT_TRUE(black) << x << "," << y;
            }
            drawn += !black;
        }
    // The clip holds 20 × 17 = 340 pixels. Requiring over 300 coloured ones keeps the test from
    // passing when nothing is drawn.
    EXPECT_GT(drawn, 300);
}

TEST(NullDevice, CountsDrawsAndKeepsNoPixels) {
    engine::NullRenderDevice device(10, 10);
    device.BeginFrame(10, 10);
    device.Clear({});
    // A default quad without texture or area still counts as one draw.
    device.DrawQuad({});
    device.FillRect({}, {});
    device.BeginTarget(3, 2);
    auto target = device.EndTarget();
    EXPECT_EQ(device.stats().frames, 1);
    EXPECT_EQ(device.stats().clears, 1);
    EXPECT_EQ(device.stats().quads, 1);
    EXPECT_EQ(device.stats().rects, 1);
    EXPECT_EQ(device.ReadPixels(), nullptr);
    // Reading the frame gives null, but a target still yields a texture of the requested size, so
    // callers can rely on its dimensions.
    ASSERT_TRUE(target);
    EXPECT_EQ(target->width(), 3);
    EXPECT_EQ(target->height(), 2);
}

}  // namespace
}  // namespace render_test
