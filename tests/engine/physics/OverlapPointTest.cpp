/*
 * Places colliders at known spots and asks Physics2D which one lies under a point. Hits are
 * ordered by depth and then by hierarchy order, and disabled or inactive objects drop out. Moving
 * or resizing an existing collider shows in queries after SyncTransforms or a frame, so tests that
 * do so sync before they ask.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

class OverlapPointTest : public vorn::testing::HeadlessTest {
protected:
    BoxCollider2D& Box(const std::string& name, Vec3 at, Transform* parent = nullptr) {
        auto& go = Make(name, parent);
        // The position is set before the collider is added, so the collider is registered in place
        // and tests can query it without a sync.
        go.transform().SetPosition(at);
        return go.AddComponent<BoxCollider2D>();
    }
    static std::string NameAt(Vec2 p) {
        Collider2D* c = Physics2D::OverlapPoint(p);
        return c ? c->name() : "none";
    }
};

TEST_F(OverlapPointTest, NearestByDepthWins) {
    Box("Far", {0, 0, 5});
    Box("Near", {0.3f, 0, -1});
    Box("Mid", {0, 0.3f, 0});
    // All three boxes cover this point, and the smallest z is nearest: Near at -1, then Mid at 0,
    // then Far at 5.
    EXPECT_EQ(NameAt({0.1f, 0.1f}), "Near");
    EXPECT_EQ(NameAt({-0.4f, -0.4f}), "Far");  // only Far reaches this corner
    std::vector<std::string> order;
    for (Collider2D* c : Physics2D::OverlapPointAll({0.1f, 0.1f})) order.push_back(c->name());
    EXPECT_EQ(order, (std::vector<std::string>{"Near", "Mid", "Far"}));
    EXPECT_EQ(NameAt({3, 3}), "none");
}

TEST_F(OverlapPointTest, EqualDepthGoesToTheLaterObjectInHierarchyOrder) {
    auto& first = Box("First", {0, 0, 0});
    Box("Second", {0, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "Second");
    // Moves First behind Second among its siblings, which reverses the tie without touching any
    // position.
    first.transform().SetAsLastSibling();
    EXPECT_EQ(NameAt({0, 0}), "First");
    Box("Child", {0, 0, 0}, &first.transform());  // a child comes after its parent
    EXPECT_EQ(NameAt({0, 0}), "Child");
    auto& kept = Box("Kept", {0, 0, 0});  // objects that survive scene loads come last
    DontDestroyOnLoad(kept.gameObject());
    EXPECT_EQ(NameAt({0, 0}), "Kept");
}

TEST_F(OverlapPointTest, OnlyEnabledCollidersOnActiveObjectsAreHit) {
    Box("Back", {0, 0, 1});
    auto& front = Box("Front", {0, 0, 0});
    EXPECT_EQ(NameAt({0, 0}), "Front");
    // Switching a component or an object off takes effect in the next query, with no sync in
    // between.
    front.SetEnabled(false);
    EXPECT_EQ(NameAt({0, 0}), "Back");
    front.SetEnabled(true);
    front.gameObject().SetActive(false);
    EXPECT_EQ(NameAt({0, 0}), "Back");
    front.gameObject().SetActive(true);
    Destroy(&front.gameObject());
    // Destruction is completed by running the frame. The count of 1 afterwards is Back alone.
    Frames(1);
    EXPECT_EQ(NameAt({0, 0}), "Back");
    EXPECT_EQ(Physics2D::colliderCount(), 1u);
}

TEST_F(OverlapPointTest, QueriesSeeTheLastSyncUntilSyncedAgain) {
    auto& box = Box("Box", {0, 0, 0});
    box.transform().SetPosition({5, 0, 0});
    // The box has moved, but the query still uses the place recorded when the collider was added.
    EXPECT_EQ(NameAt({5, 0}), "none");
    Physics2D::SyncTransforms();
    EXPECT_EQ(NameAt({5, 0}), "Box");
    EXPECT_EQ(NameAt({0, 0}), "none");
}

TEST_F(OverlapPointTest, ShapesFollowOffsetRotationAndScale) {
    struct Probe {
        Vec2 point;
        bool inside;
    };
    // A 2 x 1 box offset by (1, 0) and scaled by (4, 2) spans local x 0..8 and y -1..1; turned
    // 90 degrees it covers x in [-1, 1] and y in [0, 8] of the world.
    auto& box = Box("Box", {0, 0, 0});
    box.size = {2, 1};
    box.offset = {1, 0};
    box.transform().SetLocalEulerAngles({0, 0, 90});
    box.transform().SetLocalScale({4, 2, 1});
    Physics2D::SyncTransforms();
    // The probes sit 0.1 or 0.2 from an edge, on either side. Undoing the turn takes (0.9, 7.8) to
    // local (7.8, -0.9), inside 0..8 by -1..1, while (0, 8.2) becomes (8.2, 0) and is outside.
    for (Probe p : {Probe{{0, 0.2f}, true}, Probe{{0.9f, 7.8f}, true}, Probe{{0, -0.2f}, false},
                    Probe{{1.2f, 4}, false}, Probe{{0, 8.2f}, false}})
        EXPECT_EQ(NameAt(p.point) == "Box", p.inside) << p.point.x << ", " << p.point.y;
    Rect b = box.bounds();
    EXPECT_NEAR(b.x, -1, 1e-4);
    EXPECT_NEAR(b.y, 0, 1e-4);
    EXPECT_NEAR(b.width, 2, 1e-4);
    EXPECT_NEAR(b.height, 8, 1e-4);
}

TEST_F(OverlapPointTest, CircleTakesTheLargerScaleAxis) {
    auto& go = Make("Ball");
    auto& ball = go.AddComponent<CircleCollider2D>();
    ball.radius = 1;
    go.transform().SetLocalScale({1, 3, 1});
    Physics2D::SyncTransforms();
    // The radius becomes 1 * 3 = 3 in both directions, so this point is hit although the x scale
    // is 1.
    EXPECT_EQ(NameAt({2.9f, 0}), "Ball");
    // Its distance from the centre is about 3.11, just beyond 3. A square or a larger circle would
    // have caught it.
    EXPECT_EQ(NameAt({2.2f, 2.2f}), "none");
}

TEST_F(OverlapPointTest, ShapesWithoutAreaAreNeverHitAndDoNotFail) {
    auto& flat = Box("Flat", {0, 0, 0});
    // Three ways to have no area: zero width, zero scale and zero radius.
    flat.size = {0, 1};
    auto& tiny = Box("Tiny", {0, 0, 0});
    tiny.transform().SetLocalScale({0, 0, 1});  // an object growing in from nothing
    auto& ball = Make("Ball").AddComponent<CircleCollider2D>();
    ball.radius = 0;
    Frames(1);
    EXPECT_EQ(NameAt({0, 0}), "none");
    // A collider that had no shape must get one again once its scale grows back.
    tiny.transform().SetLocalScale({1, 1, 1});
    Physics2D::SyncTransforms();
    EXPECT_EQ(NameAt({0, 0}), "Tiny");
}

TEST_F(OverlapPointTest, NoWorldServiceMeansNoHits) {
    // No collider has been added in this test, so queries and a simulation step must cope with
    // having nothing to work on.
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_TRUE(Physics2D::OverlapPointAll({0, 0}).empty());
    Physics2D::Simulate();
    EXPECT_EQ(Physics2D::colliderCount(), 0u);
}

}  // namespace
