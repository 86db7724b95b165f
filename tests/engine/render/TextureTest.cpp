// Textures hold premultiplied pixels for drawing and give straight alpha back.
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace render_test {
namespace {

using engine::Pixel;
using engine::Texture;

TEST(Texture, StoresPremultipliedAndReadsBackStraight) {
    std::vector<Pixel> straight = {0xFFFF0000u, 0x80FF0000u, 0x40FFFFFFu, 0x00123456u};
    Texture t(2, 2, straight);
    EXPECT_EQ(t.premultiplied(), (std::vector<Pixel>{0xFFFF0000u, 0x80800000u, 0x40404040u, 0u}));
    EXPECT_EQ(Hex(t.At(1, 0)), "#FF000080");
    EXPECT_EQ(Hex(t.At(0, 1)), "#FFFFFF40");
    EXPECT_EQ(t.At(1, 1), 0u) << "a clear pixel keeps no colour";
    EXPECT_EQ(t.Straight(), (std::vector<Pixel>{0xFFFF0000u, 0x80FF0000u, 0x40FFFFFFu, 0u}));
    EXPECT_FALSE(t.isMask());

    Texture frame(1, 1, {0x80800000u}, Texture::Alpha::Premultiplied);
    EXPECT_EQ(Hex(frame.At(0, 0)), "#FF000080");
    EXPECT_TRUE(Texture(2, 1, {0x40FFFFFFu, 0u}).isMask()) << "white at any alpha, or clear";
}

// Each channel within one step (filters round either way).
void ExpectNear(Pixel got, Pixel want) {
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(static_cast<int>((got >> shift) & 0xFF), static_cast<int>((want >> shift) & 0xFF), 1)
            << Hex(got) << " vs " << Hex(want);
}

TEST(Texture, HalfAveragesEachBlockAndRoundsOddSizesUp) {
    // Columns: opaque red, opaque blue, clear, opaque white.
    std::vector<Pixel> px;
    for (int y = 0; y < 2; ++y) px.insert(px.end(), {0xFFFF0000u, 0xFF0000FFu, 0u, 0xFFFFFFFFu});
    Texture t(4, 2, px);
    const Texture& half = t.Half();
    ASSERT_EQ(half.width(), 2);
    ASSERT_EQ(half.height(), 1);
    ExpectNear(half.premultiplied()[0], 0xFF800080u);  // red and blue
    ExpectNear(half.premultiplied()[1], 0x80808080u);  // half-covered white, not darkened
    ExpectNear(half.At(1, 0), 0x80FFFFFFu);
    EXPECT_EQ(&t.Half(), &half) << "made once";

    Texture odd(5, 3, 0xFF00FF00u);
    EXPECT_EQ(odd.Half().width(), 3);
    EXPECT_EQ(odd.Half().height(), 2);
    for (Pixel p : odd.Half().premultiplied()) EXPECT_EQ(p, 0xFF00FF00u);
}

}  // namespace
}  // namespace render_test
