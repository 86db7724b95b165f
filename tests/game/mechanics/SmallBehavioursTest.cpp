/*
 * Plays the small scene behaviours of behaviours.json in a headless world: swipes, taps, moves,
 * fades, pulses, shakes and the background fit. A typical test fetches its object by path, hooks a
 * counter to its action, triggers it by finger or by a direct call, and steps time past the
 * expected duration before checking. Counters add up within a test, so a later expectation
 * includes the earlier events. Many checks come in pairs around a deadline, one shortly before it
 * and one shortly after, so changing a duration in the scene file means changing the waits here
 * too.
 */
#include <cmath>
#include <string>
#include <vector>

#include "MechanicsScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/FitWorkgroundToCamera.h"
#include "game/mechanics/ObjectMovePath.h"
#include "game/mechanics/ObjectMoveToTarget.h"
#include "game/mechanics/SpriteFade.h"
#include "game/mechanics/SpriteVibration.h"
#include "game/mechanics/SwipeObject.h"
#include "game/mechanics/TouchObject.h"
#include "game/shell/LevelLoader.h"

namespace {

using engine::Vec2;
using engine::Vec3;
using vorn::testing::PointerDriver;

class SmallBehavioursTest : public vorn::testing::MechanicsScene {
  protected:
    void SetUp() override {
        MechanicsScene::SetUp();
        Load("behaviours.json");
    }
    // Press on the object, move the finger by `delta` screen pixels within 0.2 s, lift.
    void Swipe(const std::string& path, Vec2 delta) {
        // The finger starts at the object's current position turned into screen pixels, so the
        // press lands on the object even if it has moved since loading.
        Vec2 from = PointerDriver::ToScreen(At(path));
        finger.PressScreen(from);
        finger.MoveScreen(from + delta, 6);
        finger.Release();
        // Leaves time for a slide started by the swipe to finish, so callers can check the end
        // position straight away.
        Seconds(0.3);
    }
    // Records which direction events of a swipe object fire, in order.
    std::vector<std::string>& Directions(game::SwipeDirection& s) {
        // The listeners append to the fixture's own vector. Call this once per swipe object, as a
        // second call would add another set of listeners and record each direction twice.
        s.actionDirectionUp.AddListener([this] { fired.push_back("up"); });
        s.actionDirectionDown.AddListener([this] { fired.push_back("down"); });
        s.actionDirectionRight.AddListener([this] { fired.push_back("right"); });
        s.actionDirectionLeft.AddListener([this] { fired.push_back("left"); });
        return fired;
    }
    std::vector<std::string> fired;
};

TEST_F(SmallBehavioursTest, SwipeLengthsAndDirections) {
    struct Case {
        Vec2 delta;
        bool allowTouch;
        std::vector<std::string> expected;
    };
    // A swipe counts from a length of 10 px: 9 fires nothing, 10 does. The length is measured
    // along the diagonal, since (-6, 8) gives sqrt(36 + 64) = 10 and counts although neither axis
    // reaches 10. With allowTouch set, the last case fires all four events in a fixed order,
    // whatever the direction.
    const std::vector<Case> cases = {
        {{9, 0}, false, {}},
        {{10, 0}, false, {"right"}},
        {{0, -10}, false, {"down"}},
        {{-6, 8}, false, {"up"}},    // 10 px diagonal-ish: the longer axis decides
        {{-50, 50}, false, {"up"}},  // |dx| == |dy|: up or down, never sideways
        {{50, -50}, false, {"down"}},
        {{-200, 0}, true, {"up", "down", "right", "left"}},
    };
    auto& swiper = Get<game::SwipeObject>("Level/Swiper");
    Directions(swiper);
    for (const Case& c : cases) {
        // All cases share one swiper and one record, so the record is emptied before each swipe.
        fired.clear();
        swiper.allowTouch = c.allowTouch;
        Swipe("Level/Swiper", c.delta);
        EXPECT_EQ(fired, c.expected) << "swipe " << c.delta.x << ", " << c.delta.y;
    }
}

TEST_F(SmallBehavioursTest, ASwipeCountsOnlyWhenItStartsOnTheObject) {
    auto& swiper = Get<game::SwipeObject>("Level/Swiper");
    Directions(swiper);
    // At 64 pixels per world unit the 200 px move covers 3.125 units, taking the finger from x =
    // -2 to about x = 1.1.
    Vec2 away = PointerDriver::ToScreen({-2, -6, 0});
    finger.PressScreen(away);
    finger.MoveScreen(away + Vec2{200, 0}, 6);  // ends over the swipe object
    finger.Release();
    Seconds(0.3);
    EXPECT_TRUE(fired.empty());
    // And only while the level lets the player act.
    game::LevelLoader::instance->DontAllowControll();
    // This swipe starts on the object and is long enough to count, so the switched-off control is
    // what keeps it from firing.
    Swipe("Level/Swiper", {200, 0});
    EXPECT_TRUE(fired.empty());
}

TEST_F(SmallBehavioursTest, ASwipeObjectSlidesToItsTargetOnceUnlessBlocked) {
    auto& door = Get<game::SwipeObject>("Level/Door");
    int done = 0;
    door.actionCompleted.AddListener([&] { ++done; });
    Swipe("Level/Door", {0, 200});  // a direction the scene does not wire
    EXPECT_EQ(done, 0);
    Swipe("Level/Door", {200, 0});
    EXPECT_EQ(done, 1);
    // Exact equality: the slide must finish on the target's position within the settle time of the
    // swipe.
    EXPECT_EQ(At("Level/Door"), At("Level/DoorOpen"));
    door.isCompleted = false;
    door.RemoveBlock();
    door.ActionSwipeDone();
    EXPECT_EQ(done, 1);
}

TEST_F(SmallBehavioursTest, ATapCompletesOnceUntilItIsCleared) {
    auto& bell = Get<game::TouchObject>("Level/Bell");
    int done = 0;
    bell.actionCompleted.AddListener([&] { ++done; });
    finger.Tap(bell.gameObject());
    // The second tap finds the bell already completed and must not raise the count.
    finger.Tap(bell.gameObject());
    EXPECT_EQ(done, 1);
    // Completion is cleared first, so that the block alone can be what stops the next tap.
    bell.RemoveCompleted();
    bell.SetBlockTouch();
    finger.Tap(bell.gameObject());
    EXPECT_EQ(done, 1);
    // A blocked tap object keeps its collider as it is.
    bell.EnableCollider(false);
    EXPECT_TRUE(bell.GetComponent<engine::Collider2D>()->enabled());
    bell.RemoveBlockTouch();
    finger.Tap(bell.gameObject());
    EXPECT_EQ(done, 2);
}

TEST_F(SmallBehavioursTest, EachMoveUsesOneMarkerAndTheLastArrivalWins) {
    auto& duck = Get<game::ObjectMoveToTarget>("Level/Duck");
    int arrivals = 0, wins = 0;
    duck.actionMoveDone.AddListener([&] { ++arrivals; });
    duck.actionCompleted.AddListener([&] { ++wins; });
    // The pad's tap calls MoveToTarget and re-arms itself from the scene wiring.
    finger.Tap(Obj("Level/Pad"));
    Seconds(0.3);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(At("Level/Duck"), (Vec3{-4, -2, 0}));
    EXPECT_FALSE(duck.IsWin());
    // Waits twice the 0.5 s win delay to show that arriving at a marker with another one left does
    // not lead to a win later.
    Seconds(1);
    EXPECT_EQ(wins, 0);
    finger.Tap(Obj("Level/Pad"));
    Seconds(0.3);
    EXPECT_EQ(arrivals, 2);
    EXPECT_EQ(At("Level/Duck"), (Vec3{-2, -2, 0}));
    EXPECT_TRUE(duck.IsWin());
    // IsWin turns true on arrival, while the completed action follows after the delay. 0.3 s after
    // the tap it has not fired yet; 0.4 s later it has.
    EXPECT_EQ(wins, 0);
    Seconds(0.4);  // delayTimeWin 0.5 after the arrival
    EXPECT_EQ(wins, 1);
    // No marker left: nothing moves.
    finger.Tap(Obj("Level/Pad"));
    Seconds(0.3);
    EXPECT_EQ(arrivals, 2);
}

TEST_F(SmallBehavioursTest, APathMoveEndsAtTheLastWaypointOnTime) {
    auto& plane = Get<game::ObjectMovePath>("Level/Plane");
    int done = 0;
    plane.actionCompleted.AddListener([&] { ++done; });
    plane.MoveAlongPath();
    Seconds(0.5);
    EXPECT_EQ(done, 0);
    EXPECT_NEAR(At("Level/Plane").x, 4, 1e-3);  // half the length: the corner
    // Brings the total to 1.05 s, just past the 1 s that the whole path takes.
    Seconds(0.55);
    EXPECT_EQ(done, 1);
    EXPECT_NEAR(At("Level/Plane").y, 0, 1e-3);
    // A looping path never completes; disabling stops it where it is.
    plane.loop = true;
    plane.MoveAlongPath();
    // Two full passes of 1 s plus 0.2 s, so the plane is in the middle of its path when it is
    // disabled below.
    Seconds(2.2);
    EXPECT_EQ(done, 1);
    plane.SetEnabled(false);
    const Vec3 stopped = At("Level/Plane");
    Seconds(0.3);
    EXPECT_EQ(At("Level/Plane"), stopped);
}

TEST_F(SmallBehavioursTest, TappedTicketsComeToTheFrontInTurn) {
    std::vector<int> orders;
    for (const char* t : {"Level/Ticket1", "Level/Ticket2", "Level/Ticket3"}) {
        finger.Tap(Obj(t));
        orders.push_back(Obj(t).GetComponent<engine::SpriteRenderer>()->sortingOrder);
    }
    // Each tapped ticket lands one above the ticket tapped before it, so the order counts on
    // across the three objects.
    EXPECT_EQ(orders, (std::vector<int>{21, 22, 23}));
}

TEST_F(SmallBehavioursTest, AFadeWaitsItsDelayThenFadesLinearly) {
    auto& ghost = Get<game::SpriteFade>("Level/Ghost");
    int faded = 0;
    ghost.onFadeOut.AddListener([&] { ++faded; });
    ghost.FadeOut();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(ghost.spriteRenderer->color.a, 1);
    // 0.75 s after the call the fade is halfway: 0.25 s into a 0.5 s fade that began after a 0.5 s
    // wait. The tolerance of 0.05 leaves room for frame steps.
    Seconds(0.25);
    EXPECT_NEAR(ghost.spriteRenderer->color.a, 0.5, 0.05);
    Seconds(0.3);
    EXPECT_FLOAT_EQ(ghost.spriteRenderer->color.a, 0);
    EXPECT_EQ(faded, 1);
}

TEST_F(SmallBehavioursTest, PulsesPopInsAndShakesFollowTheirTimings) {
    auto scale = [&](const char* path) { return Obj(path).transform().localScale().x; };
    // Nothing triggers these two; they start with the scene. The checks fall at 0.3, 0.6 and 0.9
    // s: Star is out, back and out again, while Pop waits until 0.3 s and is full size from 0.8 s.
    Seconds(0.3);
    EXPECT_NEAR(scale("Level/Star"), 1.2, 0.01);  // out over 0.3 s
    EXPECT_NEAR(scale("Level/Pop"), 0, 0.01);     // still waiting its 0.3 s
    Seconds(0.3);
    EXPECT_NEAR(scale("Level/Star"), 1, 0.01);  // and back
    Seconds(0.3);
    EXPECT_NEAR(scale("Level/Pop"), 1, 0.01);     // popped in over 0.5 s
    EXPECT_NEAR(scale("Level/Star"), 1.2, 0.01);  // out again: forever

    auto& rattle = Get<game::SpriteVibration>("Level/Rattle");
    const Vec3 home = At("Level/Rattle");
    rattle.VibrateSprite();
    bool moved = false;
    for (int i = 0; i < 90; ++i) {  // past the first 1 s shake: it repeats
        Frames(1);
        // The limits below would also hold for an object that stays still, so this flag proves
        // that a shake took place.
        moved |= !(At("Level/Rattle") == home);
        const Vec3 d = At("Level/Rattle") - home;
        ASSERT_LE(std::fabs(d.x), 0.2f + 1e-4f);
        ASSERT_LE(std::fabs(d.y), 0.2f + 1e-4f);
    }
    EXPECT_TRUE(moved);
    rattle.StopVibrate();
    Frames(2);
    EXPECT_EQ(At("Level/Rattle"), home);
}

TEST_F(SmallBehavioursTest, TheBackgroundFitsTheViewOnItsTighterAxis) {
    // The view is 16 x 16 world units; the background's aspect (2 : 1) is wider than the view.
    engine::Transform& bg = Obj("Level/Background").transform();
    EXPECT_EQ(bg.position(), (Vec3{0, 0, 0}));
    // Width is the tighter axis: a 2 : 1 background 16 units wide is 8 high and fits, while one 16
    // high would be 32 wide. The y scale is accordingly half the x scale.
    EXPECT_NEAR(bg.localScale().x, 1.6, 1e-5);
    EXPECT_NEAR(bg.localScale().y, 0.8, 1e-5);
    EXPECT_EQ(bg.localScale().z, 0);
}

}  // namespace
