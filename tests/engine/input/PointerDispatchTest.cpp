/*
 * Feeds presses, drags and releases to the input system and checks which object's hooks run, in
 * what order and in which frame. A press looks for the nearest enabled collider under the main
 * camera's view, and that object then keeps the pointer until release. Most tests read the shared
 * log through Take, which also empties it, so each check sees only the events since the last one.
 * The later tests read the polled button and touch state instead.
 */
#include "InputFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

using namespace engine;
using vorn::testing::InputTest;
using vorn::testing::Log;
using vorn::testing::PointerLog;

namespace {

TEST_F(InputTest, PressGoesToTheNearestColliderAndStaysWithItUntilRelease) {
    Target("Back", {0, 0, 2});
    // The boxes are 1 wide, so this one covers x from -0.2 to 0.8 and all three lie under the
    // press at 0. The camera looks from z -10, which makes z -1 the nearest.
    Target("Front", {0.3f, 0, -1});
    Target("Middle", {-0.3f, 0, 0});
    finger.PressAt({0, 0, 0});
    EXPECT_EQ(Take(), (Log{"Front down"}));
    EXPECT_EQ(Input::pressedObject()->name(), "Front");

    // Dragged far off every collider, the press still belongs to Front, one drag per frame.
    finger.DragTo({2, 4, 0}, 3);
    EXPECT_EQ(Take(), (Log{"Front drag", "Front drag", "Front drag"}));
    Frames(2);  // held still: still dragging
    EXPECT_EQ(Take(), (Log{"Front drag", "Front drag"}));
    finger.Release();
    EXPECT_EQ(Take(), (Log{"Front up"}));
    EXPECT_EQ(Input::pressedObject(), nullptr);
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, DragEventsCarryScreenPositionsAndDeltas) {
    auto& box = Target("Box", {0, 0, 0});
    auto& seen = *box.GetComponent<PointerLog>();
    finger.PressScreen({540, 960});  // the screen centre is the camera's centre
    finger.MoveScreen({600, 1000});
    EXPECT_EQ(seen.lastDrag.position, (Vec2{600, 1000}));
    // 600 - 540 and 1000 - 960: the delta is counted from the pointer's last position.
    EXPECT_EQ(seen.lastDrag.delta, (Vec2{60, 40}));
    EXPECT_EQ(seen.lastDrag.pressPosition, (Vec2{540, 960}));
    Frames(1);
    // Holding still sends a drag with no movement, so the old delta must not linger.
    EXPECT_EQ(seen.lastDrag.delta, (Vec2{0, 0}));
}

TEST_F(InputTest, PressOnNothingOrWithoutMainCameraReachesNobody) {
    Target("Box", {0, 0, 0});
    finger.PressAt({2, 3, 0});
    // Passing over Box with the finger already down must not pick it up; only a press chooses a
    // target.
    finger.DragTo({0, 0, 0});
    finger.Release();
    EXPECT_TRUE(Take().empty());

    camera->gameObject().SetTag("Untagged");
    // This pixel is the screen centre, right over Box, so only the missing main camera keeps the
    // press from it.
    Input::InjectPointerDown({540, 960});
    Frames(2);
    Input::InjectPointerUp({540, 960});
    Frames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(InputTest, ScreenPointsMapThroughTheCameraAtEachSize) {
    // A pixel 97.5% up the screen is y = 4.75 at size 5 and y = 9.5 at size 10.
    Target("Near", {0, 4.75f, 0});
    Target("Far", {0, 9.5f, 0});
    for (float size : {5.f, 10.f}) {
        SCOPED_TRACE(size);
        camera->orthographicSize = size;
        // Pixel 1872 lies 912 above the centre, and 912 / 960 = 0.95 of the camera's size.
        Vec2 pixel{540, 1920 * 0.975f};
        Vec3 world = camera->ScreenToWorldPoint(pixel);
        EXPECT_NEAR(world.y, size * 0.95f, 1e-4);
        EXPECT_NEAR(camera->WorldToScreenPoint(world).y, pixel.y, 1e-2);
        finger.PressScreen(pixel);
        finger.Release();
    }
    // Each box is 1 high, so Near ends at 5.25 and Far starts at 9; one pixel reaches a different
    // box at each size.
    EXPECT_EQ(Take(), (Log{"Near down", "Near up", "Far down", "Far up"}));
}

TEST_F(InputTest, DisabledCollidersAndBehavioursAreSkipped) {
    Target("Back", {0, 0, 1});
    auto& front = Target("Front", {0, 0, 0});
    front.SetEnabled(false);
    finger.PressAt({0, 0, 0});
    finger.Release();
    EXPECT_EQ(Take(), (Log{"Back down", "Back up"}));

    front.SetEnabled(true);
    // The collider still takes the press, so it does not fall through to Back either.
    front.GetComponent<PointerLog>()->SetEnabled(false);  // hit, but its only listener is off
    finger.PressAt({0, 0, 0});
    finger.Release();
    EXPECT_TRUE(Take().empty());

    front.gameObject().SetActive(false);
    finger.PressAt({0, 0, 0});
    EXPECT_EQ(Take(), (Log{"Back down"}));
}

TEST_F(InputTest, AnObjectMovedAfterThePhysicsPassIsHitWhereItIs) {
    // Update runs after the frame's physics pass, so the next press must sync first.
    struct Mover : Behaviour {
        void Update() override { transform().SetPosition({2, 2, 0}); }
    };
    auto& box = Target("Box", {0, 0, 0});
    box.gameObject().AddComponent<Mover>();
    // Leaves the box at (2, 2) although the frame's physics pass saw it at the origin.
    Frames(1);
    finger.PressAt({2, 2, 0});
    EXPECT_EQ(Take(), (Log{"Box down"}));
}

TEST_F(InputTest, ObjectDestroyedOrDeactivatedMidDragHearsNoMore) {
    auto& box = Target("Box", {0, 0, 0});
    finger.PressAt({0, 0, 0});
    // Switched off during the drag, so the next move is not heard, yet the press is not given to
    // anyone else.
    box.gameObject().SetActive(false);
    finger.DragTo({1, 1, 0});
    // Active again, the object goes on receiving the same press, which allows the one drag in the
    // frame of its destruction.
    box.gameObject().SetActive(true);
    Destroy(&box.gameObject());
    Frames(1);
    finger.DragTo({2, 2, 0});
    finger.Release();
    EXPECT_EQ(Take(), (Log{"Box down", "Box drag"}));  // the drag of the frame it was destroyed in
    EXPECT_EQ(Input::pressedObject(), nullptr);
}

TEST_F(InputTest, PressAndReleaseFedTogetherSpanTwoFrames) {
    Target("Box", {0, 0, 0});
    Vec2 centre{540, 960};
    Input::InjectPointerDown(centre);
    // Both arrive before any frame. The release is held back for a frame, or a quick tap would
    // never show as pressed.
    Input::InjectPointerUp(centre);
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Box down"}));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    Frames(1);
    EXPECT_EQ(Take(), (Log{"Box up"}));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
}

// What Update sees of the pointer, frame by frame.
TEST_F(InputTest, ButtonAndTouchStateLastTheWholeFrame) {
    struct Sample {
        bool down, held, up;
        int touches;
        TouchPhase phase;
        Vec3 mouse;
    };
    // Takes one sample per Update, so the position in seen is the frame number counted from the
    // press.
    struct Sampler : Behaviour {
        std::vector<Sample> seen;
        void Update() override {
            int n = Input::touchCount();
            seen.push_back(
                {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
                 n, n ? Input::GetTouch(0).phase : TouchPhase::Began, Input::mousePosition()});
        }
    };
    auto& sampler = Make("Sampler").AddComponent<Sampler>();
    finger.PressScreen({100, 200});
    finger.MoveScreen({110, 200});
    Frames(1);
    finger.Release();
    Frames(1);
    // Press, move, hold, release and one idle frame: each finger call runs a frame of its own.
    ASSERT_EQ(sampler.seen.size(), 5u);
    const Sample& began = sampler.seen[0];
    EXPECT_TRUE(began.down && began.held && !began.up);
    EXPECT_EQ(began.touches, 1);
    EXPECT_EQ(began.phase, TouchPhase::Began);
    EXPECT_EQ(began.mouse, (Vec3{100, 200, 0}));
    EXPECT_EQ(sampler.seen[1].phase, TouchPhase::Moved);
    EXPECT_FALSE(sampler.seen[1].down);
    EXPECT_EQ(sampler.seen[2].phase, TouchPhase::Stationary);
    const Sample& ended = sampler.seen[3];
    EXPECT_TRUE(!ended.down && !ended.held && ended.up);
    // The touch still counts in the frame it ends, so Update can see its Ended phase; it is gone
    // one frame later.
    EXPECT_EQ(ended.touches, 1);
    EXPECT_EQ(ended.phase, TouchPhase::Ended);
    EXPECT_EQ(sampler.seen[4].touches, 0);
    EXPECT_FALSE(sampler.seen[4].up);
    EXPECT_FALSE(Input::GetMouseButton(1));
}

TEST_F(InputTest, GetTouchWithoutATouchIsReported) {
    engine::log::Quiet quiet;
    EXPECT_EQ(Input::touchCount(), 0);
    // An index without a touch gives a touch at zero and a log entry, so callers should check
    // touchCount first.
    Touch t = Input::GetTouch(0);
    EXPECT_EQ(t.position, (Vec2{0, 0}));
    EXPECT_NE(engine::log::Recent().back().text.find("GetTouch(0)"), std::string::npos);
}

}  // namespace
