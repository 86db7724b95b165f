/*
 * Checks the character scripts: which plays a completed character refuses, how delayed plays count
 * time, and how a kid reacts to a gift and runs to the door. Many calls go through a scene event
 * by method name, so the reflected names and argument types are tested along with the behaviour.
 * The run tests start from a real drag, wait out a reaction of about 1.5 s and then a run whose
 * length is computed from distance and speed. The last test uses its own faulty fixture to show
 * that bad wiring is logged while play continues.
 */
#include <cmath>
#include <string>
#include <vector>

#include "CharacterScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/reflect/SceneEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "game/mechanics/CharacterSetup.h"
#include "game/mechanics/DoorCheck.h"
#include "game/mechanics/KidAnimations.h"
#include "game/mechanics/TouchObject.h"
#include "game/shell/LevelStep.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec3;
using game::CharacterSetup;
using game::KidAnimations;
using VornToolKit::WordIDs;

class CharacterAnimationTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        LoadFixture("characters/kid.json");
    }
    CharacterSetup& Mom() { return Get<CharacterSetup>("Level/Mom"); }
    KidAnimations& Mia() { return Get<KidAnimations>("Level/Mia"); }
    // Calls an operation the way a scene event does, by name, with a constant argument.
    void Call(engine::Object& target, const char* method, engine::reflect::Arg arg = {}) {
        engine::SceneEvent e;
        // A failed assertion here leaves this helper but not the calling test, so a wrong method
        // name skips the call and the test goes on, already marked as failed.
        ASSERT_TRUE(
            e.AddPersistentCall(engine::Ref<engine::Object>(&target), method, std::move(arg)))
            << method;
        e.Invoke();
    }
};

TEST_F(CharacterAnimationTest, CompletedCharactersIgnoreCheckedPlaysButNotTheUncheckedOnes) {
    // One row for each way of playing: whether it still works on a completed character, and
    // whether the animation loops.
    struct Case {
        const char* method;
        const char* anim;
        bool playsWhenCompleted;
        bool loops;
    };
    const std::vector<Case> cases = {
        {"PlayAnim", "awake", false, true},
        {"PlayAnimNoLoop", "awake", false, false},
        {"PlayStateSpin", "awake", false, false},
        {"PlayAnimNoCheck", "awake", true, true},
    };
    for (const Case& c : cases) {
        for (bool completed : {false, true}) {
            Mom().isCompleted = completed;
            // Sets a known starting animation through the unchecked play, which works on a
            // completed character too; a refused play is then recognised by "sleepy" remaining.
            Mom().PlayAnimNoCheck("sleepy");
            Call(Mom(), c.method, std::string(c.anim));
            const bool plays = !completed || c.playsWhenCompleted;
            EXPECT_EQ(Playing("Level/Mom"), plays ? c.anim : "sleepy")
                << c.method << " completed=" << completed;
            // When the play was refused the loop flag still belongs to "sleepy", so it says
            // nothing about this method.
            if (plays) {
                EXPECT_EQ(Looping("Level/Mom"), c.loops) << c.method;
            }
        }
    }
}

TEST_F(CharacterAnimationTest, DelayedPlaysCountGameTimeAndStopWithThePause) {
    int fired = 0;
    Mom().actionDelayAnim.AddListener([&] { ++fired; });

    // PlayAnimName: plays and fires together, delayAnimTime (3 s) after the call.
    Call(Mom(), "PlayAnimName", std::string("walk"));
    Seconds(2.9);
    EXPECT_EQ(Playing("Level/Mom"), "sleepy");
    EXPECT_EQ(fired, 0);
    Seconds(0.15);
    EXPECT_EQ(Playing("Level/Mom"), "walk");
    EXPECT_EQ(fired, 1);

    // PlayAnimName1: plays now, fires 3 s later; a paused game holds the wait.
    Call(Mom(), "PlayAnimName1", std::string("awake"));
    EXPECT_EQ(Playing("Level/Mom"), "awake");
    Seconds(1);
    engine::Time::SetTimeScale(0);
    Seconds(5);
    EXPECT_EQ(fired, 1);
    engine::Time::SetTimeScale(1);
    // Game time since the call is 1 + 0 + 1.9 = 2.9 s, just short of the 3 s delay; the paused 5 s
    // don't count.
    Seconds(1.9);
    EXPECT_EQ(fired, 1);
    Seconds(0.15);
    EXPECT_EQ(fired, 2);

    // SetTimeDelay changes the wait; StopAnim cancels a pending one but keeps the animation.
    Call(Mom(), "SetTimeDelay", 0.5);
    Call(Mom(), "PlayDelay");
    Seconds(0.55);
    EXPECT_EQ(fired, 3);
    Call(Mom(), "PlayAnimName1", std::string("point_door"));
    Call(Mom(), "StopAnim");
    // Twice the 0.5 s delay, so the event would have fired by now if StopAnim had left the wait
    // running.
    Seconds(1);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(Playing("Level/Mom"), "point_door");

    // Empty names do nothing at all, not even the event.
    Call(Mom(), "PlayAnimName", std::string());
    Call(Mom(), "PlayAnimName1", std::string());
    Seconds(1);
    EXPECT_EQ(fired, 3);
    EXPECT_EQ(Playing("Level/Mom"), "point_door");
}

TEST_F(CharacterAnimationTest, WaitsEndAtTheFirstCompletionOfTheAnimation) {
    int completed = 0;
    Mom().actionCompleted.AddListener([&] { ++completed; });
    Mom().PlayStateSpin("awake");  // 0.6 s, once
    // Samples at 0.55 s and 0.65 s, on either side of the animation's 0.6 s end.
    Seconds(0.55);
    EXPECT_EQ(completed, 0);
    Seconds(0.1);
    EXPECT_EQ(completed, 1);

    // The callback form loops when asked, and calls back at the end of the first loop only.
    int calls = 0;
    Mom().PlayStateSpin("walk", 1, [&] { ++calls; });  // 0.8 s loop
    EXPECT_TRUE(Looping("Level/Mom"));
    Seconds(0.75);
    EXPECT_EQ(calls, 0);
    // Now 1.75 s: loops have ended at 0.8 s and 1.6 s, yet the callback must have run once.
    Seconds(1.0);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Playing("Level/Mom"), "walk");

    // A play replaced before it ends never completes.
    Mom().PlayStateSpin("awake");
    Seconds(0.2);
    // Replaces "awake" at 0.2 s of its 0.6 s, so the wait for its end must be dropped rather than
    // answered by the new animation.
    Mom().PlayAnim("sleepy");
    Seconds(1);
    EXPECT_EQ(completed, 1);
}

TEST_F(CharacterAnimationTest, MoveToTargetWalksAtItsSpeedThenVanishes) {
    std::vector<std::string> events;
    Mom().actionStart.AddListener([&] { events.push_back("start"); });
    Mom().actionCompleted.AddListener([&] { events.push_back("arrived"); });
    engine::GameObject& mom = Obj("Level/Mom");
    const Vec3 from = At("Level/Mom"), to = At("Level/CarPoint");
    // Worked out from the scene's positions and the character's speed, so moving the target in the
    // fixture does not break the timing.
    const double seconds = std::hypot(to.x - from.x, to.y - from.y) / Mom().moveSpeed;  // 1 s
    Call(Mom(), "MoveToTarget");
    // The start event fires inside the call, before any time has passed.
    EXPECT_EQ(events, std::vector<std::string>{"start"});
    Seconds(seconds / 2);
    EXPECT_NEAR(mom.transform().position().x, (from.x + to.x) / 2, 0.1);  // linear
    Seconds(seconds / 2 + 0.05);
    EXPECT_EQ(events, (std::vector<std::string>{"start", "arrived"}));
    EXPECT_FALSE(mom.activeSelf());
    EXPECT_EQ(mom.transform().position(), to);

    // Completed characters stay put.
    mom.SetActive(true);
    Mom().SetCompleted();
    Mom().MoveToTarget();
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(CharacterAnimationTest, SkinsSwitchWholeAndOrderGoesToTheMeshRenderer) {
    auto* skeleton = Obj("Level/Mia").GetComponent<engine::SkeletonAnimation>()->skeleton();
    Mia().PlayAnim("2");
    Call(Mom(), "SetOrder", 7);
    EXPECT_EQ(Get<engine::MeshRenderer>("Level/Mom").sortingOrder, 7);
    // Added to Mia so that its skin change acts on the skeleton whose held slot is read here.
    CharacterSetup& kid = Obj("Level/Mia").AddComponent<CharacterSetup>();
    kid.UpdateKin("ball");
    EXPECT_EQ(skeleton->FindSlot("held")->sprite, "emoji:⚽");
    // An empty skin name leaves the current skin in place instead of clearing it.
    kid.UpdateKin("");
    EXPECT_EQ(skeleton->FindSlot("held")->sprite, "emoji:⚽");
    kid.UpdateKin("icecream");
    EXPECT_EQ(skeleton->FindSlot("held")->sprite, "emoji:🍦");
    EXPECT_EQ(Playing("Level/Mia"), "2");  // the animation keeps playing on the new skin
}

class KidRunTest : public CharacterAnimationTest {
  protected:
    // The player drags the violin onto Mia: the drop names her reaction and calls her run.
    void GiveViolin() { Drag(Obj("Level/Violin"), At("Level/Mia"), 0); }
    engine::Collider2D& OwnCollider() {
        return *Obj("Level/Mia").GetComponent<engine::PolygonCollider2D>();
    }
    engine::Collider2D& Gap() {
        return *Obj("Level/DoorGap").GetComponent<engine::PolygonCollider2D>();
    }
    engine::SpriteRenderer& ClosedDoor() { return Get<engine::SpriteRenderer>("Level/Door"); }
    // Measures from where Mia stands now, so it must be read before or during the run; after her
    // arrival it would give about zero.
    double RunSeconds() {
        const Vec3 a = At("Level/Mia"), b = At("Level/BusDoor");
        return std::hypot(b.x - a.x, b.y - a.y) / Mia().moveSpeed;
    }
};

TEST_F(KidRunTest, AGivenObjectPicksTheReactionShowsTheBubbleThenTheKidRuns) {
    int started = 0, arrived = 0;
    Mia().actionStartRun.AddListener([&] { ++started; });
    Mia().actionCompleted.AddListener([&] { ++arrived; });
    GiveViolin();

    EXPECT_EQ(Mia().nameAnimation, "2");
    EXPECT_EQ(Playing("Level/Mia"), "2");
    EXPECT_TRUE(Looping("Level/Mia"));
    EXPECT_TRUE(Shown("Level/Mia/MiaBubble"));
    EXPECT_EQ(Label("Level/Mia/MiaBubble/Panel/Label"), Text(WordIDs::IDLv10_TextTalk_7));
    EXPECT_TRUE(
        Get<engine::AudioSource>("Level/ViolinSfx").isPlaying());  // reaction "2" has a sound
    EXPECT_FALSE(OwnCollider().enabled());                         // she takes no second object

    // The reaction lasts about 1.5 s: the bubble is still up at 1.45 s and she is running at 1.55
    // s.
    Seconds(1.45);
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(Shown("Level/Mia/MiaBubble"));
    Seconds(0.1);
    EXPECT_EQ(started, 1);
    EXPECT_FALSE(Shown("Level/Mia/MiaBubble"));
    EXPECT_TRUE(Gap().enabled());
    EXPECT_FALSE(ClosedDoor().enabled());  // the door opens

    // She has been running for a moment already, so this is the rest of the way plus a small
    // margin.
    Seconds(RunSeconds() + 0.05);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(Obj("Level/Mia").transform().position(), At("Level/BusDoor"));
}

TEST_F(KidRunTest, TheDoorClosesBehindTheKidOnlyWhenTheDogAndTheWomanAreGone) {
    struct Case {
        bool dog, woman, closes;
    };
    // All four combinations of dog and woman; the door closes in the last one, where both are
    // gone.
    for (const Case c : {Case{true, true, false}, Case{false, true, false},
                         Case{true, false, false}, Case{false, false, true}}) {
        SCOPED_TRACE(testing::Message() << "dog " << c.dog << " woman " << c.woman);
        // A run changes the kid, the door and the gap, so each case needs a freshly loaded scene.
        NewWorld();
        LoadFixture("characters/kid.json");
        Obj("Level/Dog").SetActive(c.dog);
        Obj("Level/Mom").SetActive(c.woman);
        GiveViolin();
        // The run length is computed before the wait begins, while Mia still stands at her
        // starting place.
        Seconds(1.5 + RunSeconds() + 0.1);
        EXPECT_EQ(Mia().isRunningDone, c.closes);
        EXPECT_EQ(ClosedDoor().enabled(), c.closes);
        EXPECT_EQ(Gap().enabled(), !c.closes);
        // The door remembers the kid who came through in every case, even when it stays open.
        EXPECT_EQ(Get<game::DoorCheck>("Level/Door").lastKid.get(), &Mia());
    }
}

TEST_F(KidRunTest, TheMainCharacterCelebratesWhenTheArrivalCompletesTheLevel) {
    // Mia's arrival completes the only step; Mom, waiting on a delayed play, stops it and plays
    // "4".
    Obj("Level/Dog").SetActive(false);
    int delayed = 0;
    Mom().actionDelayAnim.AddListener([&] { ++delayed; });
    // Starts a 3 s wait before the gift, so it is still pending when the level completes unless
    // the run is very long.
    Mom().PlayAnimName("walk");
    GiveViolin();
    Seconds(1.5 + RunSeconds() + 0.1);
    EXPECT_TRUE(Get<game::LevelStep>("Level/S1").isCompleted);
    EXPECT_EQ(Playing("Level/Mom"), "4");
    EXPECT_TRUE(Looping("Level/Mom"));
    // Long enough for the delayed "walk" to have come due; neither its event nor its animation may
    // appear.
    Seconds(3);
    EXPECT_EQ(delayed, 0);
    EXPECT_EQ(Playing("Level/Mom"), "4");
}

TEST_F(KidRunTest, AnUnknownAnimationIsTheRuntimesFailureAndNothingElseBreaks) {
    vorn::testing::LogCapture log;
    Mia().GetAnim(9, WordIDs::IDNONE, false);
    // Started directly, without a gift; the reaction wait and the run must follow even though the
    // requested animation does not exist.
    Mia().MoveToTarget();
    EXPECT_NE(log.OnlyError().find("9"), std::string::npos);
    Seconds(1.5 + RunSeconds() + 0.1);
    EXPECT_EQ(Obj("Level/Mia").transform().position(), At("Level/BusDoor"));
    EXPECT_FALSE(Shown("Level/Mia/MiaBubble"));
}

// Shares the scene helpers but loads no fixture in SetUp, so the test can load its faulty one.
class BadCharacterInputTest : public vorn::testing::CharacterScene {};

TEST_F(BadCharacterInputTest, AMiswiredCallAndAMissingObjectIdAreLoggedAndTheLevelPlaysOn) {
    LoadFixture("characters/bad_input.json");
    vorn::testing::LogCapture log;
    // A call wired with a text where SetTimeDelay takes a number is refused, named, and left out.
    auto& clock = Get<game::TouchObject>("Level/Clock");
    // The argument type is checked when the call is added, so the error is logged here and not at
    // the tap.
    EXPECT_FALSE(clock.actionCompleted.AddPersistentCall(&Get<game::CharacterSetup>("Level/Mom"),
                                                         "SetTimeDelay", std::string("soon")));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("SetTimeDelay"), std::string::npos) << log.errors[0];
    auto& mom = Get<game::CharacterSetup>("Level/Mom");
    finger.Tap(Obj("Level/Clock"));
    // The refused call was not stored, so the tap leaves the delay at 3.
    EXPECT_FLOAT_EQ(mom.delayAnimTime, 3.f);
    EXPECT_EQ(Playing("Level/Mom"), "awake");  // the well-wired call still ran

    // The broom reaches Mia without an id: logged with its path, no reaction chosen, no crash.
    log.errors.clear();
    Drag(Obj("Level/Broom"), At("Level/Mia"));
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Level/Broom"), std::string::npos) << log.errors[0];
    EXPECT_EQ(Get<game::KidAnimations>("Level/Mia").nameAnimation, "");
    // Twice the usual 1.5 s reaction, so a run that had been scheduled would have moved her by
    // now.
    Seconds(3);
    EXPECT_EQ(At("Level/Mia"), Vec3(2, 0, 0));  // she never runs

    // A walk without a target is logged with the walker's path and ends at once, so the level goes on.
    log.errors.clear();
    engine::GameObject& momObject = Obj("Level/Mom");
    int arrived = 0;
    mom.actionCompleted.AddListener([&] { ++arrived; });
    mom.target = nullptr;
    mom.MoveToTarget();
    // With no distance to cover the walk finishes at once, so two frames are enough for the
    // arrival event and for her to vanish.
    Frames(2);
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_NE(log.errors[0].find("Level/Mom"), std::string::npos) << log.errors[0];
    EXPECT_EQ(arrived, 1);
    EXPECT_FALSE(momObject.activeSelf());
}

}  // namespace
