/*
 * Exercises the drag cycle of press, move, release and return on items, slots and the controller
 * that counts placed items and announces the win. A drop on a free listed slot completes the item,
 * fills the slot and raises the count; lifting the item again undoes these three. When enough
 * items are placed the controller locks and, after delays, fires the win and then its sound. The
 * sound switch is kept outside the scene in UserData, so tests that depend on it set it
 * themselves.
 */
#include <string>
#include <vector>

#include "MechanicsScene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropController.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/UserData.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec3;
using game::DragDrop;
using game::DragDropController;
using game::DragDropRightPos;

class DragDropTest : public vorn::testing::MechanicsScene {
  protected:
    void SetUp() override {
        MechanicsScene::SetUp();
        Load("drag.json");
    }
    DragDrop& Item(const std::string& name) { return Get<DragDrop>("Level/" + name); }
    DragDropRightPos& Plate(const std::string& name) {
        return Get<DragDropRightPos>("Level/" + name);
    }
    DragDropController& Controller() { return Get<DragDropController>("Level/Drag"); }
    // Aims at the slot's current position, so a slot moved by a test is still hit. The drag goes
    // through the finger and not through a direct call, so gates and locks apply.
    void DropOn(const std::string& item, const std::string& plate) {
        Drag(Obj("Level/" + item), At("Level/" + plate));
    }
};

TEST_F(DragDropTest, TheCatchAreaIsASquareWithInclusiveBounds) {
    struct Case {
        Vec3 offset;
        bool placed;
    };
    // The corner offset (0.5, 0.5) is about 0.71 away and is caught, while (0.6, 0) is nearer and
    // is not: each axis is compared with 0.5 separately, not the distance. 0.5 is exact in binary,
    // so the inclusive edge can be tested without a tolerance.
    const std::vector<Case> cases = {
        {{0.5f, 0.5f}, true},  {{-0.5f, -0.5f}, true}, {{0.5f, -0.5f}, true},
        {{0.5f, 0.6f}, false}, {{0.6f, 0}, false},     {{0, -0.6f}, false},
    };
    for (const Case& c : cases) {
        DragDrop& cake = Item("Cake");
        Drag(cake.gameObject(), At("Level/PlateA") + c.offset);
        EXPECT_EQ(cake.IsCompleted, c.placed) << "offset " << c.offset.x << ", " << c.offset.y;
        if (c.placed) {
            // The item keeps a reference to the slot it took, which lets a later lift free that
            // same slot.
            EXPECT_EQ(cake.dragDropRightPos.get(), &Plate("PlateA"));
            EXPECT_FALSE(Plate("PlateA").isEmptyPos);
            // Moved into the target at the placing depth.
            EXPECT_EQ(cake.transform().position(), (Vec3{4, 0, DragDrop::depth}));
            // Lift it home again for the next case (a placed object may be picked up again).
            Drag(cake.gameObject(), cake.originPos);
            EXPECT_TRUE(Plate("PlateA").isEmptyPos);
        } else {
            // A wrong drop goes home.
            EXPECT_EQ(cake.transform().position().xy(), cake.originPos.xy());
        }
    }
}

TEST_F(DragDropTest, TheFirstListedFreeTargetWinsOverANearerOne) {
    // PlateB sits right next to PlateA; the cake lists PlateA first.
    Obj("Level/PlateB").transform().SetPosition({4.25f, 0, 0});
    // The drop point is 0.2 from PlateA and 0.05 from PlateB, inside both catch areas, so list
    // order has to decide.
    Drag(Obj("Level/Cake"), {4.2f, 0, 0});
    EXPECT_EQ(Item("Cake").dragDropRightPos.get(), &Plate("PlateA"));
    EXPECT_TRUE(Plate("PlateB").isEmptyPos);
}

TEST_F(DragDropTest, ATakenTargetIsNeverChosen) {
    // Marks the slot as taken with no item in it; the flag alone must be enough to refuse the
    // apple.
    Plate("PlateB").SetNotEmptyPos();
    Drag(Obj("Level/Apple"), At("Level/PlateB"));
    EXPECT_FALSE(Item("Apple").IsCompleted);
    EXPECT_EQ(Controller().countTarget, 0);
}

TEST_F(DragDropTest, NotReadyOrNotAllowedObjectsDropWrongWhateverTheDistance) {
    // First round: not ready but allowed. Second round: ready but not allowed. Each flag on its
    // own turns a drop right on the plate into a wrong one.
    for (bool ready : {false, true}) {
        DragDrop& cake = Item("Cake");
        cake.isReadyForStart = ready;
        cake.allowRightPos = !ready;
        int wrong = 0;
        cake.actionMouseUpWrongpos.AddListener([&] { ++wrong; });
        Drag(cake.gameObject(), At("Level/PlateA"));
        EXPECT_FALSE(cake.IsCompleted);
        EXPECT_EQ(wrong, 1);
        // The listener refers to this pass's counter, and the cake is used again in the next pass.
        cake.actionMouseUpWrongpos.RemoveAllListeners();
    }
}

TEST_F(DragDropTest, CountingLiftsAndTheSingleWin) {
    // The end sound event fires only with sound on, so the switch is set here and not assumed.
    game::UserData::soundOn(true);
    int wins = 0, sounds = 0;
    Controller().actionWin.AddListener([&] { ++wins; });
    Controller().actionSoundEnd.AddListener([&] { ++sounds; });
    std::vector<int> counts;

    DropOn("Cake", "PlateA");
    counts.push_back(Controller().countTarget);
    DropOn("Apple", "PlateB");
    counts.push_back(Controller().countTarget);
    // Lifting a placed object frees its target and lowers the count, even when it then drops wrong.
    Drag(Obj("Level/Cake"), {0, -6, 0});
    counts.push_back(Controller().countTarget);
    EXPECT_TRUE(Plate("PlateA").isEmptyPos);
    EXPECT_FALSE(Item("Cake").IsCompleted);
    DropOn("Cake", "PlateA");
    counts.push_back(Controller().countTarget);
    DropOn("Pear", "PlateC");
    counts.push_back(Controller().countTarget);
    // Placing Cake and Apple gives 1 and 2, lifting Cake gives 1, and placing Cake and Pear gives
    // 2 and 3. The third concurrent placement completes the level.
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2, 3}));
    EXPECT_TRUE(Controller().isCompleted);

    // The win comes _timeDelayEnd (1 s) after the last drop, the sound 0.5 s after that.
    EXPECT_EQ(wins, 0);
    // This wait starts when Drag returns, not at the release, so the time Drag spends after the
    // release makes up the rest of the 1 s.
    Seconds(0.75);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(sounds, 0);
    Seconds(0.55);
    EXPECT_EQ(sounds, 1);

    // A further check after completion changes nothing.
    Controller().CheckWin();
    EXPECT_EQ(Controller().countTarget, 3);
    Seconds(2);
    EXPECT_EQ(wins, 1);
}

TEST_F(DragDropTest, TheWinSoundWaitsForTheSoundSwitch) {
    game::UserData::soundOn(false);
    int sounds = 0;
    Controller().actionSoundEnd.AddListener([&] { ++sounds; });
    // With one entry left in the list, a single placed object is enough to complete the
    // controller.
    Controller().ListObject.resize(1);
    DropOn("Cake", "PlateA");
    // 2 s is longer than the 1 s win delay plus the 0.5 s sound delay, so a silent result is not
    // merely an early one.
    Seconds(2);
    EXPECT_TRUE(Controller().isCompleted);
    EXPECT_EQ(sounds, 0);
}

TEST_F(DragDropTest, ALockedControllerIgnoresEveryPressDragAndRelease) {
    Controller().ListObject.resize(1);
    DropOn("Cake", "PlateA");
    ASSERT_TRUE(Controller().isCompleted);
    int presses = 0;
    // Listens on both a placed and a free object, since the lock has to refuse lifting the first
    // as well as picking up the second.
    for (const char* name : {"Cake", "Apple"})
        Item(name).actionMouseDownCallBack.AddListener([&] { ++presses; });
    const Vec3 applePos = At("Level/Apple");
    Drag(Obj("Level/Apple"), At("Level/PlateB"));
    Drag(Obj("Level/Cake"), {0, 0, 0});
    EXPECT_EQ(presses, 0);
    EXPECT_EQ(At("Level/Apple"), applePos);
    // Had the lift been accepted, the cake would have lost its completed state and the count would
    // have dropped to 0.
    EXPECT_TRUE(Item("Cake").IsCompleted);
    EXPECT_EQ(Controller().countTarget, 1);
}

TEST_F(DragDropTest, TheLevelGateStopsEveryHandler) {
    // Closes the level-wide gate, which is separate from the controller's own lock after a win.
    game::LevelLoader::instance->DontAllowControll();
    const Vec3 before = At("Level/Cake");
    Drag(Obj("Level/Cake"), At("Level/PlateA"));
    EXPECT_EQ(At("Level/Cake"), before);
    EXPECT_FALSE(Item("Cake").IsCompleted);
    // A press refused by the gate does not turn its release, once the gate opens, into a drop.
    finger.Press(Obj("Level/Cake"));
    game::LevelLoader::instance->AllowControll();
    finger.Release();
    Seconds(0.3);
    EXPECT_FALSE(Item("Cake").IsCompleted);
    EXPECT_EQ(Controller().countTarget, 0);
}

TEST_F(DragDropTest, ARefusedPressFiresItsSoundEventOnlyWithSoundOn) {
    for (bool sound : {true, false}) {
        game::UserData::soundOn(sound);
        DragDrop& apple = Item("Apple");
        // Blocking makes the press refused: actionPickupWrong fires with sound on or off, the
        // notice sound only with it on, and the normal press callback not at all.
        apple.SetBlockTouch();
        int notice = 0, wrong = 0, down = 0;
        apple.actionSoundNoticeBlock.AddListener([&] { ++notice; });
        apple.actionPickupWrong.AddListener([&] { ++wrong; });
        apple.actionMouseDownCallBack.AddListener([&] { ++down; });
        const Vec3 before = apple.transform().position();
        // The finger still travels to the plate, so an unchanged position shows that the refusal
        // at the press also covers the moves after it.
        Drag(apple.gameObject(), At("Level/PlateB"));
        EXPECT_EQ(notice, sound ? 1 : 0);
        EXPECT_EQ(wrong, 1);
        EXPECT_EQ(down, 0);
        EXPECT_EQ(apple.transform().position(), before);
        apple.actionSoundNoticeBlock.RemoveAllListeners();
        apple.actionPickupWrong.RemoveAllListeners();
        apple.actionMouseDownCallBack.RemoveAllListeners();
    }
}

TEST_F(DragDropTest, TheDragCheckFiresOncePerPressAndNotForAStillPress) {
    DragDrop& pear = Item("Pear");
    int checks = 0;
    pear.actionMouseDragCheckCallBack.AddListener([&] { ++checks; });
    // A press that moves less than distanceCheckDraging (0.1) from the rest point.
    finger.Press(pear.gameObject());
    // Moves in three small steps to 0.05, half the 0.1 threshold, so none of them may trigger the
    // check.
    finger.DragTo(pear.originPos + Vec3{0.05f, 0, 0}, 3);
    finger.Release();
    Seconds(0.3);
    EXPECT_EQ(checks, 0);
    // Two long drags: one check each.
    Drag(pear.gameObject(), {0, -6, 0});
    Drag(pear.gameObject(), {1, -6, 0});
    EXPECT_EQ(checks, 2);
}

TEST_F(DragDropTest, WithoutMoveBackAWrongDropStaysTiltedWhereReleased) {
    DragDrop& apple = Item("Apple");
    // Turns off the return home, so the release leaves the object at the finger's point with its
    // depth of -1 and its tilt of -15 degrees.
    apple.moveBackWhenWrongPos = false;
    int wrong = 0;
    apple.actionMouseUpWrongpos.AddListener([&] { ++wrong; });
    Drag(apple.gameObject(), {0, 5, 0});
    EXPECT_EQ(wrong, 1);
    const Vec3 p = apple.transform().position();
    EXPECT_EQ(p.xy(), (engine::Vec2{0, 5}));
    EXPECT_FLOAT_EQ(p.z, -1);
    EXPECT_NEAR(apple.transform().localEulerAngles().z, -15, 1e-3);
}

TEST_F(DragDropTest, EachPressDrawsTheObjectAboveThoseBefore) {
    // Read afresh on each call, because the order changes at the press and again once the object
    // is home.
    auto order = [&](const char* name) {
        return Obj(std::string("Level/") + name)
            .GetComponent<engine::SpriteRenderer>()
            ->sortingOrder;
    };
    finger.Press(Obj("Level/Apple"));
    // 5 is the object's own order, to which the press adds a raise. The raise is 12 for this press
    // and 14 for the next, so a later object is drawn above an earlier one: 17, then 19.
    EXPECT_EQ(order("Apple"), 5 + 12);
    finger.Release();
    // The order is restored when the move home ends, so the test lets that move finish before
    // reading it.
    Seconds(0.3);
    EXPECT_EQ(order("Apple"), 5);  // restored when it is home
    finger.Press(Obj("Level/Pear"));
    EXPECT_EQ(order("Pear"), 5 + 14);
    finger.Release();
    // The earlier, unplaced object was pushed back to the controller's depth counter.
    EXPECT_NEAR(Obj("Level/Apple").transform().localPosition().z, 0.1f, 1e-5);
}

TEST_F(DragDropTest, APlacedObjectTakesTheTargetsSortOrderObject) {
    DragDrop& cake = Item("Cake");
    // The option is off unless set; with it on, the placed cake ends at order 40 in place of its
    // own.
    cake.useSortOrderWhenRightPos = true;
    DropOn("Cake", "PlateA");
    EXPECT_EQ(Obj("Level/Cake").GetComponent<engine::SpriteRenderer>()->sortingOrder, 40);
    EXPECT_NEAR(cake.transform().eulerAngles().z, 30, 1e-3);
}

TEST_F(DragDropTest, TargetOptionsDestroyOrActivateTheSlot) {
    // Both options belong to the item, not to the slot: Apple's removes the slot it lands on,
    // Pear's activates its slot.
    Item("Apple").destroySlotWhenRightPos = true;
    Item("Pear").activeTargetWhenRightPos = true;
    Obj("Level/PlateC").SetActive(false);  // an inactive target still catches
    DropOn("Apple", "PlateB");
    EXPECT_EQ(engine::GameObject::Find("Level/PlateB"), nullptr);
    // The drop point is written out as coordinates because PlateC is inactive at this moment.
    Drag(Obj("Level/Pear"), {4, -3, 0});
    EXPECT_TRUE(Item("Pear").IsCompleted);
    EXPECT_NE(engine::GameObject::Find("Level/PlateC"), nullptr);
}

TEST_F(DragDropTest, AWiringWithTheWrongArgumentIsLoggedWithItsPathAndSkipped) {
    // Has to exist before the load, since the errors it collects are logged while the scene is
    // being read.
    vorn::testing::LogCapture log;
    // SetDepth is given the text "deep", an argument it cannot take. The object and its component
    // are otherwise well formed, so the wiring is the one thing to skip.
    const char* scene = R"([{ "name": "Bad", "components": [
        { "type": "DragDrop", "fields": { "actionCompleted": [{ "target": "#self", "method": "SetDepth", "arg": "deep" }] }, "id": "self" }] }])";
    engine::Scene& s = world().scenes().GetActiveScene();
    // Loading still succeeds: one bad wiring is logged and dropped without failing the scene.
    EXPECT_TRUE(engine::LoadSceneText(s, scene, "bad.json"));
    // Must be fatal, because front() on an empty list is undefined.
    ASSERT_FALSE(log.errors.empty());
    EXPECT_NE(log.errors.front().find("bad.json"), std::string::npos) << log.errors.front();
    // The index 0 names the first call in the event's list, which leads a level author to the
    // exact entry.
    EXPECT_NE(log.errors.front().find("actionCompleted/0"), std::string::npos)
        << log.errors.front();
    // The level already loaded keeps playing.
    DropOn("Cake", "PlateA");
    EXPECT_TRUE(Item("Cake").IsCompleted);
}

}  // namespace

namespace {

TEST_F(DragDropTest, ATargetThatControlsItsObjectsLocksThemWhenTakenOrFreed) {
    DragDropRightPos& plateC = Plate("PlateC");
    plateC.allowControllDragDrop = true;
    // The null entry checks that a list with an unfilled place is passed over without a crash.
    plateC.dragDrops = {&Item("Apple"), nullptr};
    for (bool status : {false, true}) {
        // Unlocked again in each round, so the second round does not pass on the lock left by the
        // first.
        Item("Apple").allowRightPos = true;
        plateC.SetEmptyPosState(status);
        EXPECT_FALSE(Item("Apple").allowRightPos) << "status " << status;
        EXPECT_EQ(plateC.isEmptyPos, status);
    }
    // The apple, locked, drops wrong even on its own free target.
    Drag(Obj("Level/Apple"), At("Level/PlateB"));
    EXPECT_FALSE(Item("Apple").IsCompleted);
    // DelayActionAfterEnd unlocks it after timeDelayAfterCompleted (1 s) of game time.
    int done = 0;
    plateC.actionDelayDone.AddListener([&] { ++done; });
    plateC.DelayActionAfterEnd();
    // Game time reaches 0.9 s and then 1.1 s, on either side of the 1 s delay.
    Seconds(0.9);
    EXPECT_EQ(done, 0);
    Seconds(0.2);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(Item("Apple").allowRightPos);
    Drag(Obj("Level/Apple"), At("Level/PlateB"));
    EXPECT_TRUE(Item("Apple").IsCompleted);
}

}  // namespace

namespace {

TEST_F(DragDropTest, UnboxingRevealsTheObjectAndUnlocksTheNextBox) {
    DragDrop& apple = Item("Apple");
    DragDrop& pear = Item("Pear");
    apple.useBoxColliderAtFirst = true;
    apple.boxColliderSize = {2, 2};
    apple.objectNextUnbox = &pear;
    // Sets the boxed state by hand: Apple is not drawn, and Pear is blocked with its collider off,
    // so it can be neither picked up nor hit.
    apple.spriteRenderer->SetEnabled(false);
    auto* pearBox = pear.GetComponent<engine::BoxCollider2D>();
    pear.SetBlockTouch();
    pearBox->SetEnabled(false);

    finger.Press(apple.gameObject());
    // These checks come before the release, so the press alone has to reveal the apple and open
    // the next box.
    EXPECT_TRUE(apple.spriteRenderer->enabled());
    EXPECT_FALSE(pear.isBlockTouch);
    EXPECT_TRUE(pearBox->enabled());
    finger.Release();
    // The collider has taken the size from boxColliderSize in place of the one it had while boxed.
    EXPECT_EQ(apple.GetComponent<engine::BoxCollider2D>()->size, (engine::Vec2{2, 2}));
}

}  // namespace

namespace {

TEST_F(DragDropTest, DropOptionsParentScaleReturnPointAndClearedEvents) {
    engine::Transform& tray = Obj("Level/Drag").transform();
    DragDrop& cake = Item("Cake");
    cake.parent = &tray;
    cake.scaleEndOverride = {2, 2, 2};
    DropOn("Cake", "PlateA");
    EXPECT_EQ(cake.transform().parent(), &tray);
    // Compared in world space, since the cake now hangs under the tray and its local position is
    // relative to that.
    EXPECT_EQ(cake.transform().position().xy(), At("Level/PlateA").xy());
    EXPECT_EQ(cake.transform().localScale(), (Vec3{2, 2, 2}));

    // A cleared completion event fires nothing on later drops.
    DragDrop& apple = Item("Apple");
    // DecreaseTarget would lower the controller's count if it still ran, so a leftover call would
    // show as less than the 2 expected for Cake and Apple.
    apple.actionCompleted.AddPersistentCall(engine::Ref<engine::Object>(&Controller()),
                                            "DecreaseTarget");
    // Clears calls wired by name too, not just listeners added in code. The count still rises
    // afterwards, so the controller's counting does not hang on this event.
    apple.CleadActionComplete();
    DropOn("Apple", "PlateB");
    EXPECT_EQ(Controller().countTarget, 2);

    // A wrong drop goes back to targetMoveBack instead of its origin.
    DragDrop& pear = Item("Pear");
    pear.targetMoveBack = &tray;
    Drag(pear.gameObject(), {0, -6, 0});
    EXPECT_EQ(pear.transform().position().xy(), tray.position().xy());
}

}  // namespace
