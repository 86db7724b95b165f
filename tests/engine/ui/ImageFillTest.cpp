#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/ui/ImageFill.h"

namespace {

using engine::Rect;
using engine::Vec2;
using engine::ui::FillMethod;
using engine::ui::FillPieces;

float Area(const std::vector<Rect>& pieces) {
    float a = 0;
    for (const Rect& r : pieces) a += r.width * r.height;
    return a;
}

bool Covers(const std::vector<Rect>& pieces, Vec2 p) {
    for (const Rect& r : pieces)
        if (r.Contains(p)) return true;
    return false;
}

TEST(ImageFill, LinearFillsAreExactFromEitherEnd) {
    std::vector<Rect> out;
    FillPieces(FillMethod::Horizontal, 0, true, 0.3f, out);
    EXPECT_EQ(out, (std::vector<Rect>{{0, 0, 0.3f, 1}}));
    FillPieces(FillMethod::Horizontal, 1, true, 0.3f, out);
    EXPECT_EQ(out, (std::vector<Rect>{{0.7f, 0, 0.3f, 1}}));
    FillPieces(FillMethod::Vertical, 1, true, 0.25f, out);
    EXPECT_EQ(out, (std::vector<Rect>{{0, 0.75f, 1, 0.25f}}));
    FillPieces(FillMethod::Vertical, 0, true, 1.5f, out);  // clamped
    EXPECT_EQ(out, (std::vector<Rect>{{0, 0, 1, 1}}));
    FillPieces(FillMethod::Horizontal, 0, true, 0, out);
    EXPECT_TRUE(out.empty());
}

// The strips stand in for a wedge: the covered area follows the amount closely for every
// method, origin and direction, and stays inside the unit square.
TEST(ImageFill, RadialAreaFollowsTheAmount) {
    std::vector<Rect> out;
    for (FillMethod m : {FillMethod::Radial90, FillMethod::Radial180, FillMethod::Radial360})
        for (int origin = 0; origin < 4; ++origin)
            for (bool clockwise : {true, false})
                for (float amount : {0.1f, 0.25f, 0.4f, 0.5f, 0.66f, 0.9f, 1.f}) {
                    FillPieces(m, origin, clockwise, amount, out);
                    // Wedge area equals the amount for the quarter-symmetric fills only at
                    // whole quarters; in between, within the strips' error.
                    EXPECT_NEAR(Area(out), amount, 0.06f) << int(m) << " origin " << origin << " cw " << clockwise
                                                            << " amount " << amount;
                    for (const Rect& r : out) {
                        EXPECT_GE(r.x, -1e-5f);
                        EXPECT_GE(r.y, -1e-5f);
                        EXPECT_LE(r.x + r.width, 1 + 1e-5f);
                        EXPECT_LE(r.y + r.height, 1 + 1e-5f);
                    }
                }
}

TEST(ImageFill, Radial360StartsAtItsOriginAndTurnsTheRightWay) {
    std::vector<Rect> out;
    FillPieces(FillMethod::Radial360, 2, true, 0.25f, out);  // from the top, clockwise: top-right quarter
    EXPECT_TRUE(Covers(out, {0.75f, 0.75f}));
    EXPECT_FALSE(Covers(out, {0.25f, 0.75f}));
    EXPECT_FALSE(Covers(out, {0.75f, 0.25f}));
    FillPieces(FillMethod::Radial360, 2, false, 0.25f, out);  // anticlockwise: top-left
    EXPECT_TRUE(Covers(out, {0.25f, 0.75f}));
    EXPECT_FALSE(Covers(out, {0.75f, 0.75f}));
    FillPieces(FillMethod::Radial360, 0, true, 0.5f, out);  // from the bottom, clockwise: left half
    EXPECT_TRUE(Covers(out, {0.25f, 0.25f}));
    EXPECT_TRUE(Covers(out, {0.25f, 0.75f}));
    EXPECT_FALSE(Covers(out, {0.75f, 0.5f}));
    FillPieces(FillMethod::Radial360, 2, true, 0.1f, out);  // a thin wedge hugs the start ray
    EXPECT_TRUE(Covers(out, {0.52f, 0.95f}));
    EXPECT_FALSE(Covers(out, {0.95f, 0.55f}));
}

TEST(ImageFill, Radial180AndRadial90PivotOnTheirOrigin) {
    std::vector<Rect> out;
    FillPieces(FillMethod::Radial180, 0, true, 0.5f, out);  // bottom edge, clockwise from the left
    EXPECT_TRUE(Covers(out, {0.25f, 0.5f}));
    EXPECT_FALSE(Covers(out, {0.75f, 0.5f}));
    FillPieces(FillMethod::Radial90, 0, true, 0.5f, out);  // bottom-left corner, from the left edge
    EXPECT_TRUE(Covers(out, {0.2f, 0.8f}));
    EXPECT_FALSE(Covers(out, {0.8f, 0.2f}));
}

}  // namespace
