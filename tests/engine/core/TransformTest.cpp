/*
 * Checks how local and world values follow from each other through parents, how reparenting and
 * sibling order behave, and how the camera maps pixels to the world. Expected numbers are worked
 * out by hand from small hierarchies and compared with a tolerance, as rotation and division leave
 * rounding errors.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/Camera.h"
#include "tests/support/HeadlessFixture.h"

using engine::Vec3;

namespace {

void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

class TransformTest : public vorn::testing::HeadlessTest {};

TEST_F(TransformTest, WorldPositionComposesParentRotationAndScale) {
    auto& parent = Make("P");
    parent.transform().SetLocalPosition({10, 0, 1});
    parent.transform().SetLocalEulerAngles({0, 0, 90});
    parent.transform().SetLocalScale({2, 2, 1});
    auto& child = Make("C", &parent.transform());
    child.transform().SetLocalPosition({1, 0, 2});
    // Scale first: (1, 0, 2) becomes (2, 0, 2). Turning 90 degrees about z gives (0, 2, 2), and
    // adding the parent's (10, 0, 1) gives (10, 2, 3).
    ExpectNear(child.transform().position(), {10, 2, 3});
    EXPECT_NEAR(child.transform().rotationZ(), 90, 1e-4f);
    ExpectNear(child.transform().InverseTransformPoint(child.transform().position()), {0, 0, 0});
    child.transform().SetPosition({12, 0, 1});
    // The way back: the offset (2, 0, 0) turned by -90 degrees is (0, -2, 0), and halving it by
    // the scale gives (0, -1, 0).
    ExpectNear(child.transform().localPosition(), {0, -1, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlaceUnlessAskedNot) {
    auto& a = Make("A");
    a.transform().SetLocalPosition({5, 5, 0});
    a.transform().SetLocalScale({2, 2, 1});
    auto& item = Make("Item");
    item.transform().SetLocalPosition({7, 3, 0});
    item.transform().SetParent(&a.transform());
    ExpectNear(item.transform().position(), {7, 3, 0});
    // Half the size under a parent of scale 2 keeps the world scale at 1.
    ExpectNear(item.transform().localScale(), {0.5f, 0.5f, 1});
    // With false the local values stay, so the item jumps from (7, 3, 0) to its local (1, -1, 0).
    item.transform().SetParent(nullptr, false);
    ExpectNear(item.transform().position(), item.transform().localPosition());
    // A parent cannot become its own descendant's child.
    auto& kid = Make("Kid", &item.transform());
    // The request is ignored, since obeying it would close a loop of parents.
    item.transform().SetParent(&kid.transform());
    EXPECT_EQ(item.transform().parent(), nullptr);
}

TEST_F(TransformTest, FindAndSiblingOrder) {
    auto& root = Make("Root");
    auto& a = Make("A", &root.transform());
    Make("B", &root.transform());
    Make("Leaf", &a.transform(), false);
    ASSERT_NE(root.transform().Find("A/Leaf"), nullptr);  // inactive children are found too
    EXPECT_EQ(root.transform().Find("A/Missing"), nullptr);
    // A was made first, so moving it last puts B at index 0.
    a.transform().SetAsLastSibling();
    EXPECT_EQ(root.transform().GetChild(0).gameObject().name(), "B");
    EXPECT_EQ(a.transform().GetSiblingIndex(), 1);
    EXPECT_EQ(engine::GameObject::Find("Root/A")->name(), "A");
    EXPECT_EQ(engine::GameObject::Find("Leaf"), nullptr);  // Find sees active objects only
}

TEST_F(TransformTest, CameraMapsScreenToWorldAtItsSize) {
    auto& cam = Make("Cam").AddComponent<engine::Camera>();
    cam.gameObject().SetTag("MainCamera");
    cam.transform().SetPosition({1, 2, -10});
    engine::Screen::Set(1080, 1920, 420);
    struct Case {
        float size;
        // The size is half the view's height and 1080 / 1920 = 0.5625 gives the width. At size 5
        // the top right corner lies 2.8125 right of and 5 above the camera at (1, 2); screen z 0
        // gives the camera's own z.
        Vec3 screen, world;
    } cases[] = {{5, {540, 960, 0}, {1, 2, -10}}, {5, {1080, 1920, 0}, {1 + 5 * 0.5625f, 7, -10}}, {10, {0, 0, 0}, {1 - 5.625f, -8, -10}}};
    for (auto c : cases) {
        cam.orthographicSize = c.size;
        ExpectNear(cam.ScreenToWorldPoint(c.screen), c.world);
        ExpectNear(cam.WorldToScreenPoint(c.world), {c.screen.x, c.screen.y, 0});
    }
    EXPECT_EQ(engine::Camera::main(), &cam);
}

}  // namespace
