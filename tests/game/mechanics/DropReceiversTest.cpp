// Drops onto characters: the dropped object's LevelObjectID names the reaction and the line.
#include <string>

#include "MechanicsScene.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/mechanics/DoorCheck.h"
#include "game/mechanics/DragDrop.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/KidAnimations.h"
#include "tests/support/LogCapture.h"
#include "toolkit/localization/UILocalizationComponent.h"

namespace {

using game::KidAnimations;
using VornToolKit::WordIDs;

// Scene objects sit directly under Level, and a character's speech objects carry its own name as a
// prefix. One owner string therefore leads the helpers below to both the bubble and its text.
class DropReceiversTest : public vorn::testing::MechanicsScene {
  protected:
    void SetUp() override {
        MechanicsScene::SetUp();
        Load("characters.json");
    }
    engine::GameObject& Bubble(const std::string& owner) {
        // The lookup goes through the owner's transform, so "Kid" leads to KidBubble below
        // Level/Kid. That also works while the bubble is switched off, which the Stone test
        // depends on.
        return Obj("Level/" + owner).transform().Find(owner + "Bubble")->gameObject();
    }
    VornToolKit::UILocalizationComponent& Line(const std::string& owner) {
        return *Obj("Level/" + owner)
                    .transform()
                    .Find(owner + "Bubble/Panel/Line")
                    ->gameObject()
                    .GetComponent<VornToolKit::UILocalizationComponent>();
    }
};

TEST_F(DropReceiversTest, ACharacterTakesItsReactionAndLineFromTheDroppedObject) {
    Drag(Obj("Level/Gift"), At("Level/Kid"));
    auto& kid = Get<KidAnimations>("Level/Kid");
    EXPECT_TRUE(Get<game::DragDrop>("Level/Gift").IsCompleted);
    EXPECT_EQ(kid.nameAnimation, "2");
    EXPECT_TRUE(Bubble("Kid").activeSelf());
    EXPECT_EQ(Line("Kid").wordID, WordIDs::IDLv8_DragBalloon);
}

TEST_F(DropReceiversTest, AnObjectWithoutLevelObjectIDIsPlacedButTheReactionIsSkippedAndLogged) {
    // The capture has to exist before the drag, because the error it should catch is logged while
    // the drop is handled.
    vorn::testing::LogCapture log;
    Drag(Obj("Level/Stone"), At("Level/Kid"));
    EXPECT_TRUE(Get<game::DragDrop>("Level/Stone").IsCompleted);
    EXPECT_EQ(Get<KidAnimations>("Level/Kid").nameAnimation, "");
    EXPECT_FALSE(Bubble("Kid").activeSelf());
    // A fatal check, since the next two lines index errors[0] and an empty list would be read out
    // of bounds.
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Level/Stone"), std::string::npos) << log.errors[0];
    EXPECT_NE(log.errors[0].find("LevelObjectID"), std::string::npos) << log.errors[0];
}

TEST_F(DropReceiversTest, AnItemWithItsOwnBubbleSpeaksItselfAndOnlyNamesTheReaction) {
    auto& cloth = Get<game::DragDropCollision>("Level/Cloth");
    // The settle time is cut from 0.3 s to 0.2 s so the checks fall early in the bubble's 1.5 s.
    // The later wait brings the total to about 1.7 s, past its end.
    Drag(cloth.gameObject(), At("Level/Mom"), 0.2);
    EXPECT_TRUE(cloth.IsCompleted);
    // It stays visible because it has a bubble of its own, which shows its line for 1.5 s.
    EXPECT_TRUE(cloth.gameObject().activeSelf());
    EXPECT_TRUE(Bubble("Cloth").activeSelf());
    EXPECT_EQ(Line("Cloth").wordID, WordIDs::IDLv8_DragCloth);
    EXPECT_EQ(Get<KidAnimations>("Level/Mom").nameAnimation, "3");
    Seconds(1.5);
    EXPECT_FALSE(Bubble("Cloth").activeSelf());
}

TEST_F(DropReceiversTest, AnEndAnimationPlaysOnGameTimeThenWalksHome) {
    auto& puppy = Get<game::DragDrop>("Level/Puppy");
    auto* state = Obj("Level/Puppy").GetComponent<engine::SkeletonAnimation>()->animationState();
    // Reads track 0 afresh on each call, so one lambda can follow the change from "idle" to "1"
    // and back.
    auto current = [&] { return std::string(state->GetCurrent(0)->animation().name); };
    // Dropped wrong, it stays where it was let go.
    Drag(puppy.gameObject(), {0, 2, 0});
    // Fatal, because the walk home proves nothing unless the puppy really stands away from its
    // origin first.
    ASSERT_EQ(At("Level/Puppy").xy(), (engine::Vec2{0, 2}));
    // Its sorting order was raised by the press.
    EXPECT_GT(Obj("Level/Puppy").GetComponent<engine::MeshRenderer>()->sortingOrder, 7);

    puppy.PlayAnimationEnd("1");
    // A paused game holds the 0.5 s wait.
    engine::Time::SetTimeScale(0);
    // Twice the 0.5 s wait passes in real time, yet "idle" keeps playing because no game time has
    // gone by.
    Seconds(1);
    EXPECT_EQ(current(), "idle");
    engine::Time::SetTimeScale(1);
    Seconds(0.55);
    EXPECT_EQ(current(), "1");
    // "1" lasts 0.6 s; then the walk home (0.2 s) starts with "idle".
    Seconds(0.6);
    // Game time is now 0.55 + 0.6 = 1.15 s, while the end animation ran out at 0.5 + 0.6 = 1.1 s.
    // The walk home ends near 1.3 s, so the next check at 1.4 s finds the puppy at its origin.
    EXPECT_EQ(current(), "idle");
    Seconds(0.25);
    EXPECT_EQ(At("Level/Puppy").xy(), puppy.originPos.xy());
    EXPECT_EQ(Obj("Level/Puppy").GetComponent<engine::MeshRenderer>()->sortingOrder, 7);
}

TEST_F(DropReceiversTest, ADoorClosesOnlyBehindACharacterThatHasArrived) {
    auto& doorObject = Make("Door", &Obj("Level").transform());
    auto& closed = doorObject.AddComponent<engine::SpriteRenderer>();
    auto& door = doorObject.AddComponent<game::DoorCheck>();
    door.spriteRenderer = &closed;
    auto& kid = Get<KidAnimations>("Level/Kid");
    struct Case {
        bool state, arrived, drawn;
    };
    // The closed door is drawn when both the requested state and the arrival are true; one of them
    // alone leaves it hidden.
    for (Case c : {Case{false, true, false}, Case{true, false, false}, Case{true, true, true}}) {
        kid.isRunningDone = c.arrived;
        door.ShowDoor(c.state, &kid);
        EXPECT_EQ(closed.enabled(), c.drawn) << "state " << c.state << " arrived " << c.arrived;
        // The character is remembered in all three cases, even when the door is not drawn.
        EXPECT_EQ(door.lastKid.get(), &kid);
    }
}

}  // namespace
