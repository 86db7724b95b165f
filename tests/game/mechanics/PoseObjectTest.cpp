#include <vector>

#include "MechanicsScene.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/PoseObject.h"

namespace {

using engine::Vec3;
using game::PoseObject;

class PoseObjectTest : public vorn::testing::MechanicsScene {
  protected:
    void SetUp() override {
        MechanicsScene::SetUp();
        Load("pose.json");
    }
    PoseObject& Kid() { return Get<PoseObject>("Level/Kid"); }
    // Press, hold still for `hold` seconds, move to `to` and lift.
    void HoldDrag(double hold, Vec3 to) {
        finger.Press(Kid().gameObject());
        Seconds(hold);
        finger.DragTo(to, 5);
        finger.Release();
        Seconds(0.3);
    }
};

TEST_F(PoseObjectTest, ShortPressesChangePoseAndHoldsDoNot) {
    struct Case {
        double hold;
        int pose;
    };
    // 0.3 s plus the five moving frames stays under the 0.5 s threshold; 0.6 s does not.
    const std::vector<Case> cases = {{0.3, 1}, {0.6, 0}};
    for (const Case& c : cases) {
        PoseObject& kid = Kid();
        kid.currentPoseIndex = 0;
        kid.spriteRenderer->sprite = kid.ListPoseSprite[0];
        int wrong = 0;
        kid.actionMouseUpWrongpos.AddListener([&] { ++wrong; });
        HoldDrag(c.hold, {0, 6, 0});
        EXPECT_EQ(kid.currentPoseIndex, c.pose) << "hold " << c.hold;
        EXPECT_EQ(kid.spriteRenderer->sprite, kid.ListPoseSprite[c.pose]);
        // Released far from any target: with moveBackWhenWrongPos it goes home.
        EXPECT_EQ(wrong, 1);
        EXPECT_EQ(kid.transform().position().xy(), kid.originPos.xy());
        EXPECT_FALSE(kid.IsCompleted);
        kid.actionMouseUpWrongpos.RemoveAllListeners();
    }
}

TEST_F(PoseObjectTest, EachPoseBringsItsColliderShape) {
    PoseObject& kid = Kid();
    auto* poly = kid.GetComponent<engine::PolygonCollider2D>();
    for (int tap = 1; tap <= 3; ++tap) {
        finger.Tap(kid.gameObject());
        Seconds(0.3);
        const int pose = tap % 3;
        EXPECT_EQ(kid.currentPoseIndex, pose);
        ASSERT_EQ(poly->pathCount(), kid.polygonColliderSetUp[pose].pathCount);
        EXPECT_EQ(poly->GetPath(0), kid.polygonColliderSetUp[pose].ListPath[0]._Path);
    }
}

TEST_F(PoseObjectTest, OnlyTheTargetsPoseFitsIt) {
    PoseObject& kid = Kid();
    const Vec3 mat = At("Level/Mat");
    // Within reach in the wrong pose (0): not placed.
    HoldDrag(0.6, mat + Vec3{0.3f, 0.3f, 0});
    EXPECT_FALSE(kid.IsCompleted);
    // Two taps bring pose 2, the one the mat shows; a hold-drag keeps it.
    finger.Tap(kid.gameObject());
    Seconds(0.3);
    finger.Tap(kid.gameObject());
    Seconds(0.3);
    ASSERT_EQ(kid.currentPoseIndex, 2);
    int placed = 0;
    kid.actionCompleted.AddListener([&] { ++placed; });
    HoldDrag(0.6, mat + Vec3{0, 0.5f, 0});  // 0.5 away: the bound is inclusive
    EXPECT_TRUE(kid.IsCompleted);
    EXPECT_EQ(placed, 1);
    EXPECT_FALSE(Get<game::DragDropRightPos>("Level/Mat").isEmptyPos);
    EXPECT_EQ(kid.transform().position(), (Vec3{mat.x, mat.y, PoseObject::depth}));
    // A placed pose object ignores presses.
    finger.Tap(kid.gameObject());
    EXPECT_EQ(kid.currentPoseIndex, 2);
}

}  // namespace
