/*
 * Tests Triangulate on bare outlines, then PolygonCollider2D through point queries in a headless
 * world. The triangulation must cover the outline's exact area with counter-clockwise triangles
 * and report outlines that cross themselves. The collider tests replace paths at run time, sync or
 * run a frame, and probe points inside and outside the new shape.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/physics/Triangulate.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

using Path = std::vector<Vec2>;

// Sums half the cross product of two sides per triangle. The sign is kept: a counter-clockwise
// triangle adds its area, a clockwise one subtracts it.
float Area(const std::vector<Triangle>& tris) {
    float a = 0;
    for (auto& t : tris)
        a += ((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x)) / 2;
    return a;
}

TEST(Triangulate, CoversTheOutlineWithCounterClockwiseTriangles) {
    struct Case {
        const char* name;
        Path outline;
        float area;
    };
    // The areas follow from the outlines. The L is a 2 by 2 square less a 1 by 1 corner, giving 3.
    // The comb is 5 by 3 less two notches of 1 by 2, giving 15 - 4 = 11.
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1},
        {"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1},
        {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 3},
        {"straight points and a repeat",
         {{0, 0}, {1, 0}, {2, 0}, {2, 0}, {2, 2}, {0, 2}, {0, 0}},
         4},
        {"comb",
         {{0, 0},
          {5, 0},
          {5, 3},
          {4, 3},
          {4, 1},
          {3, 1},
          {3, 3},
          {2, 3},
          {2, 1},
          {1, 1},
          {1, 3},
          {0, 3}},
         11},
        {"two points", {{0, 0}, {1, 1}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<Triangle> tris;
        // Two points enclose nothing, yet that counts as success with an area of 0, not as an
        // error.
        EXPECT_TRUE(Triangulate(c.outline, tris));
        EXPECT_NEAR(Area(tris), c.area, 1e-5);
        // The total alone could hide a clockwise triangle balanced by an overlap, so each triangle
        // is checked for a positive area of its own.
        for (auto& t : tris)
            EXPECT_GT((t[1].x - t[0].x) * (t[2].y - t[0].y) - (t[1].y - t[0].y) * (t[2].x - t[0].x),
                      0);
    }
}

TEST(Triangulate, ACrossedOutlineIsReported) {
    std::vector<Triangle> tris;
    // The first side, (0, 0) to (2, 2), and the third, (2, 0) to (0, 2), cross at (1, 1).
    EXPECT_FALSE(Triangulate({{0, 0}, {2, 2}, {2, 0}, {0, 2}}, tris));  // a bow tie
    EXPECT_FALSE(Triangulate({{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}, {1, -1}}, tris));
    // Here the outline passes through (1, 1) twice as a corner, without one side cutting through
    // another.
    EXPECT_TRUE(
        Triangulate({{0, 0}, {2, 0}, {1, 1}, {2, 2}, {0, 2}, {1, 1}}, tris));  // touching is fine
}

class PolygonColliderTest : public vorn::testing::HeadlessTest {
protected:
    PolygonCollider2D& Poly() { return Make("Poly").AddComponent<PolygonCollider2D>(); }
    static bool Hit(Vec2 p) { return Physics2D::OverlapPoint(p) != nullptr; }
};

TEST_F(PolygonColliderTest, StartsAsTheUnitSquare) {
    auto& poly = Poly();
    EXPECT_EQ(poly.pathCount(), 1);
    EXPECT_EQ(poly.GetPath(0).size(), 4u);
    // The square is centred on the object and reaches 0.5 each way, so 0.45 is inside and 0.55 is
    // not.
    EXPECT_TRUE(Hit({0.45f, -0.45f}));
    EXPECT_FALSE(Hit({0.55f, 0}));
}

TEST_F(PolygonColliderTest, ConcaveOutlineLeavesItsNotchOpen) {
    auto& poly = Poly();
    poly.SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Hit({1.5f, 0.5f}));
    EXPECT_TRUE(Hit({0.5f, 1.5f}));
    // The cut-out corner covers x and y from 1 to 2. A convex hull or bounding box would wrongly
    // fill this point.
    EXPECT_FALSE(Hit({1.5f, 1.5f}));
}

TEST_F(PolygonColliderTest, PathsAreReplacedAtRunTime) {
    // A pose change: one square becomes two squares elsewhere.
    auto& poly = Poly();
    // Lets the starting square take part in a frame first, so the change below replaces a shape
    // already in use.
    Frames(1);
    // The count must grow before path 1 is set, because SetPath refuses an index outside the
    // current count.
    poly.SetPathCount(2);
    poly.SetPath(0, {{2, 2}, {3, 2}, {3, 3}, {2, 3}});
    poly.SetPath(1, {{-3, -3}, {-2, -3}, {-2, -2}, {-3, -2}});
    EXPECT_EQ(poly.GetPath(1).front(), (Vec2{-3, -3}));
    Frames(1);
    EXPECT_FALSE(Hit({0, 0}));
    EXPECT_TRUE(Hit({2.5f, 2.5f}));
    EXPECT_TRUE(Hit({-2.5f, -2.5f}));
    // Shrinking drops the paths at the end: path 0 keeps colliding and path 1 is gone.
    poly.SetPathCount(1);
    Frames(1);
    EXPECT_TRUE(Hit({2.5f, 2.5f}));
    EXPECT_FALSE(Hit({-2.5f, -2.5f}));

    PolygonPaths saved =
        poly.paths;  // assigning whole path sets (a scene load, a clone) counts too
    poly.paths = PolygonPaths({{{5, 5}, {6, 5}, {6, 6}}});
    Frames(1);
    EXPECT_FALSE(Hit({2.5f, 2.5f}));
    // The new triangle lies below the diagonal from (5, 5) to (6, 6), and here y is less than x.
    EXPECT_TRUE(Hit({5.7f, 5.2f}));
    poly.paths = saved;
    Frames(1);
    EXPECT_TRUE(Hit({2.5f, 2.5f}));
}

TEST_F(PolygonColliderTest, BadPathsAreReportedAndSkipped) {
    log::Quiet quiet;
    auto& poly = Poly();
    // The three bad calls, this one, the negative count and GetPath(7), each log a message. That
    // puts this one third from the end, where it is looked for below.
    poly.SetPath(3, {{0, 0}, {1, 0}, {1, 1}});
    poly.SetPathCount(-1);
    EXPECT_EQ(poly.pathCount(), 1);
    EXPECT_TRUE(poly.GetPath(7).empty());
    auto recent = log::Recent();
    ASSERT_GE(recent.size(), 3u);
    EXPECT_NE(recent[recent.size() - 3].text.find("SetPath path 3 out of range"),
              std::string::npos);

    // Straight, tiny and crossed outlines leave nothing (or only part) to hit, and never fail.
    poly.SetPathCount(3);
    poly.SetPath(0, {{0, 0}, {1, 0}, {2, 0}});
    poly.SetPath(1, {{0, 0}, {0.001f, 0}, {0, 0.001f}});
    // Its sides cross, so the warning must name this path by its index, 2.
    poly.SetPath(2, {{0, 0}, {2, 2}, {2, 0}, {0, 2}, {-1, 1}, {1, -1}});
    Frames(1);
    // Far from all three outlines. The point is that the query still works with such shapes
    // present.
    EXPECT_FALSE(Hit({10, 10}));
    bool warned = false;
    for (auto& e : log::Recent())
        warned |= e.text.find("path 2 crosses itself") != std::string::npos;
    EXPECT_TRUE(warned);
}

TEST_F(PolygonColliderTest, MirroredScaleStillCollides) {
    auto& poly = Poly();
    poly.SetPath(0, {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}});
    // A negative x scale flips the shape and reverses its winding. The L now spans x -2 to 0, with
    // the notch at x -2 to -1 and y 1 to 2.
    poly.transform().SetLocalScale({-1, 1, 1});
    Physics2D::SyncTransforms();
    EXPECT_TRUE(Hit({-1.5f, 0.5f}));
    EXPECT_FALSE(Hit({-1.5f, 1.5f}));
    // Inside the unmirrored L, so a hit here would mean the sign of the scale was ignored.
    EXPECT_FALSE(Hit({1.5f, 0.5f}));
}

}  // namespace
