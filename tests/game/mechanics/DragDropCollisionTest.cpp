/*
 * Drops items on slots with a simulated finger and checks which drops are accepted and what
 * follows from them. The item decides at release, the slot records the accepted kind and stops
 * being empty, and its completion event can run a reaction table that writes the failure reason
 * into the shared LevelLoader. Items and slots keep their state after a drop, so tests that loop
 * over cases free the slot or restore the item before going on.
 */
#include <string>
#include <vector>

#include "MechanicsScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/reflect/Template.h"
#include "game/mechanics/DragCollisionCheck.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/shell/LevelLoader.h"

namespace {

using engine::Vec3;
using game::DragDropCollision;
using game::DragDropRightPos;
using VornToolKit::WordIDs;

class DragDropCollisionTest : public vorn::testing::MechanicsScene {
  protected:
    void SetUp() override {
        MechanicsScene::SetUp();
        Load("collision.json");
    }
    DragDropCollision& Item(const std::string& name) {
        return Get<DragDropCollision>("Level/" + name);
    }
    DragDropRightPos& Slot(const std::string& name) {
        return Get<DragDropRightPos>("Level/" + name);
    }
    game::LevelLoader& Root() { return *game::LevelLoader::instance; }
    // Counts direct children of the level root by name; each comparison adds 0 or 1. Earlier
    // effects may still be there, so callers compare against a count taken beforehand.
    int Sparkles() {
        int n = 0;
        engine::Transform& root = Root().transform();
        for (std::size_t i = 0; i < root.childCount(); ++i)
            n += root.GetChild(i).gameObject().name() == "Sparkle";
        return n;
    }
};

TEST_F(DragDropCollisionTest, KindsMustMatchUnlessTheTargetTakesAll) {
    struct Case {
        const char* item;
        const char* slot;
        bool accepted;
    };
    // Banana's refused case comes before its accepted one: a refusal sends it home ready for
    // another drag, while acceptance completes and hides it.
    const std::vector<Case> cases = {
        {"Banana", "Bowl", false},   // Type2 on Type1
        {"Banana", "Basket", true},  // Type2 on All
        {"Fish", "Bowl", false},
    };
    for (const Case& c : cases) {
        DragDropCollision& item = Item(c.item);
        DragDropRightPos& slot = Slot(c.slot);
        int settled = 0, released = 0;
        // These listeners hold references to counters that live for one pass of the loop, which is
        // why they are removed at the end of the pass.
        item.actionCompleted.AddListener([&] { ++settled; });
        item.actionMouseUpWrongpos.AddListener([&] { ++released; });
        Drag(item.gameObject(), slot.transform().position());
        EXPECT_EQ(item.IsCompleted, c.accepted) << c.item << " on " << c.slot;
        EXPECT_EQ(settled, c.accepted ? 1 : 0);
        // Every handled release fires actionMouseUpWrongpos, accepted or not.
        EXPECT_EQ(released, 1);
        EXPECT_EQ(slot.isEmptyPos, !c.accepted);
        if (c.accepted) {
            EXPECT_EQ(slot.dragDropItemTargetType, item.dragDropItemType);
            EXPECT_FALSE(item.gameObject().activeSelf());  // no own bubble: hidden when done
        } else {
            // A refused item is back at its rest point by the time Drag returns, depth included.
            EXPECT_EQ(item.transform().position(), item.originPos);
        }
        item.actionCompleted.RemoveAllListeners();
        item.actionMouseUpWrongpos.RemoveAllListeners();
    }
}

TEST_F(DragDropCollisionTest, AFocusTargetIsTheOnlyOneThatAccepts) {
    DragDropCollision& bone = Item("Bone");
    // While it is held the other targets of its list do not react.
    finger.Press(bone.gameObject());
    // Colliders are switched off at the press, before the finger has moved, so the refusal at the
    // Basket does not depend on the path taken.
    EXPECT_FALSE(Slot("Bowl")._collider2D->enabled());
    EXPECT_FALSE(Slot("Basket")._collider2D->enabled());
    EXPECT_TRUE(Slot("Kennel")._collider2D->enabled());
    finger.DragTo(At("Level/Basket"), 5);
    finger.Release();
    // 0.2 s after the release is still inside the 0.5 s delay; the further 0.4 s below brings it
    // to 0.6 s, just past it.
    Seconds(0.2);
    EXPECT_FALSE(bone.IsCompleted);
    EXPECT_TRUE(Slot("Basket").isEmptyPos);
    // They come back delayActiveDragDropRightPos (0.5 s) after the release.
    EXPECT_FALSE(Slot("Basket")._collider2D->enabled());
    Seconds(0.4);
    EXPECT_TRUE(Slot("Basket")._collider2D->enabled());

    // The refused drop leaves the bone usable, so the same item can now go to its focus target.
    Drag(bone.gameObject(), At("Level/Kennel"));
    EXPECT_TRUE(bone.IsCompleted);
    EXPECT_FALSE(Slot("Kennel").isEmptyPos);
}

TEST_F(DragDropCollisionTest, ATargetBoundToOneItemRefusesItemsWithoutAFocus) {
    DragDropCollision& banana = Item("Banana");
    // The Kennel accepted the bone in the test above, so the refusal here comes from the pairing
    // and not from a slot that takes nothing.
    Drag(banana.gameObject(), At("Level/Kennel"));
    EXPECT_FALSE(banana.IsCompleted);
    EXPECT_TRUE(Slot("Kennel").isEmptyPos);
}

TEST_F(DragDropCollisionTest, TheChangeEffectComesOnceAtReleaseOrAtTheEndOfTheMove) {
    Root().particleSystemChange =
        engine::Template::FromFile("tests/fixtures/mechanics/Sparkle.json");
    ASSERT_TRUE(Root().particleSystemChange);
    // The two rounds cover both moments: with timeMove 0 the effect exists straight after the
    // release, with 0.1 the count is still unchanged then and rises during the frames that follow.
    for (float timeMove : {0.f, 0.1f}) {
        DragDropCollision& banana = Item("Banana");
        banana.timeMove = timeMove;
        // Taken anew each round, so a sparkle left from the first round is not counted in the
        // second.
        const int before = Sparkles();
        finger.Press(banana.gameObject());
        finger.DragTo(At("Level/Basket"), 5);
        finger.Release();
        EXPECT_EQ(Sparkles() - before, timeMove == 0 ? 1 : 0) << "timeMove " << timeMove;
        Frames(12);
        // Still exactly one: the end of the move must not add a second effect to one spawned at
        // release.
        EXPECT_EQ(Sparkles() - before, 1) << "timeMove " << timeMove;
        EXPECT_TRUE(banana.IsCompleted);
        // Reset for the next round.
        Slot("Basket").SetEmptyPos();
        // Acceptance completed and hid the banana at the slot, so its flag, activity and position
        // are all put back by hand.
        banana.IsCompleted = false;
        banana.gameObject().SetActive(true);
        banana.transform().SetPosition(banana.originPos);
        Frames(2);
    }
}

TEST_F(DragDropCollisionTest, TheReactionTableMatchesTheAcceptedKind) {
    int rowEvents = 0;
    auto& check = Get<game::DragCollisionCheck>("Level/Bowl");
    // The rows share one counter, so a drop that fired two rows would show up as a count that is
    // too high.
    for (auto& row : check.dragCollisionCheckDatas)
        row.actionCompleted.AddListener([&] { ++rowEvents; });
    // Wires the slot's completion event to the table by method name, the way a scene file does, so
    // the drags below run SetDataCheck without the test calling it.
    Slot("Bowl").actionCompleted.AddPersistentCall(engine::Ref<engine::Object>(&check),
                                                   "SetDataCheck");

    // The bowl is made to take every kind so the table sees each one in turn.
    Slot("Bowl").dragDropItemType = game::DragDropItemType::All;
    struct Case {
        const char* item;
        WordIDs reason;
    };
    const std::vector<Case> cases = {
        {"Fish", WordIDs::IDLv19_TextOutro_Lose1},
        {"Banana", WordIDs::IDNONE},  // a talk-only row records no reason
    };
    int expectedEvents = 0;
    for (const Case& c : cases) {
        // Cleared before each drop; otherwise Banana's expected IDNONE would meet the reason Fish
        // left behind.
        Root().reasonFailed = WordIDs::IDNONE;
        // The bowl is still taken by the previous item and would refuse the next one.
        Slot("Bowl").SetEmptyPos();
        Drag(Obj("Level/" + std::string(c.item)), At("Level/Bowl"));
        // Taking the slot fires its event, which runs the table once.
        EXPECT_EQ(Root().reasonFailed, c.reason) << c.item;
        // The expected total grows by one per drop, 1 after Fish and 2 after Banana.
        EXPECT_EQ(rowEvents, ++expectedEvents) << c.item;
    }
    // An item kind with no row does nothing.
    check.dragCollisionCheckDatas.pop_back();
    // Sets the kind an accepted drop would have recorded and calls the table directly, so no drag
    // is involved; the event count has to stay at 2.
    Slot("Bowl").dragDropItemTargetType = game::DragDropItemType::Type1;
    check.SetDataCheck();
    EXPECT_EQ(rowEvents, expectedEvents);
}

}  // namespace
