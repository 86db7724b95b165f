/*
 * Exercises small level scripts that have no test file of their own. The seesaw, hanger, thieves
 * and climbing girl come from a fixture, while the later tests build their objects in code and
 * wire the script's fields by hand before starting it. In both styles a script is driven through
 * its public calls, its events are counted, and time is stepped to just before and just after the
 * expected moments. Several tests then repeat a call once the script is finished, to show that a
 * completed script ignores it.
 */
#include <cmath>
#include <string>
#include <vector>

#include "../mechanics/CharacterScene.h"
#include "engine/render/SpriteCache.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/skeleton/MeshRenderer.h"
#include "game/levels/Bee.h"
#include "game/levels/Level12CheckLose.h"
#include "game/levels/Level39_Girl.h"
#include "game/levels/Level53SewSaw.h"
#include "game/levels/Level55_Girl.h"
#include "game/levels/Level9Photo.h"
#include "game/levels/Shiper.h"
#include "game/levels/Snorkel.h"
#include "game/levels/ThiefOrder.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/mechanics/DragDropRightPos.h"
#include "game/mechanics/SwipeObject.h"
#include "game/shell/LevelLoader.h"

namespace {

using engine::Vec3;

class OtherScriptsTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        LoadFixture("levels/others.json");
    }
    float SeesawZ() {
        // Euler angles come back as 0 to 360, so values above 180 are folded to negative: 345
        // becomes -15, while 15 stays as it is.
        float z = Obj("Level/Seesaw").transform().localEulerAngles().z;
        return z > 180 ? z - 360 : z;
    }
    game::Level55_Girl& Lulu() { return Get<game::Level55_Girl>("Level/Climber"); }
    // Sprites come through the cache, which lets the climbing test compare the sprite on the wall
    // with a second load of the same emoji.
    std::shared_ptr<engine::Sprite> Tool(const char* emoji) {
        return engine::SpriteCache::Load(std::string("emoji:") + emoji);
    }
    float Alpha(const std::string& path) {
        return Any(path).GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

TEST_F(OtherScriptsTest, TheSeesawStaysTiltedForOneBabyAndRocksAgainForTwo) {
    auto& seesaw = Get<game::Level53SewSaw>("Level/Seesaw");
    int done = 0;
    seesaw.actionCompleted.AddListener([&] { ++done; });
    Seconds(1.0);
    EXPECT_NEAR(SeesawZ(), -15, 0.5);  // rocking: first to -15 in 1 s
    Seconds(1.0);
    EXPECT_NEAR(SeesawZ(), 15, 0.5);
    // Called while the seesaw stands near +15, so reaching -15 takes a whole swing of about 1 s.
    seesaw.ActionBabyRight();
    Seconds(1.05);
    EXPECT_NEAR(SeesawZ(), -15, 0.5);
    Seconds(2);
    EXPECT_NEAR(SeesawZ(), -15, 0.5);  // it stays
    EXPECT_EQ(done, 0);
    // The second baby completes the script inside the call: the event is already counted before
    // any time passes.
    seesaw.ActionBabyLeft();
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(seesaw.isCompleted);
    Seconds(1.05);  // from the tilted side it swings over again
    const float a = SeesawZ();
    // Two samples half a second apart must differ by over a degree; which way it swings is left
    // open.
    Seconds(0.5);
    EXPECT_GT(std::abs(SeesawZ() - a), 1.f);
    // A further baby changes nothing: the event stays at one and count stays at 2.
    seesaw.ActionBabyLeft();
    EXPECT_EQ(done, 1);
    EXPECT_EQ(seesaw.count, 2);
}

TEST_F(OtherScriptsTest, ElevenHangerStepsCoverTheStartDistance) {
    auto& snorkel = Get<game::Snorkel>("Level/Snorkel");
    const Vec3 start = At("Level/Rail/Hanger");
    // The distance is the straight line, sqrt(11² + 4²) = sqrt(137), about 11.70, so one of eleven
    // steps is about 1.06. The hanger spends this length along x alone, which is why its y must
    // not change.
    EXPECT_FLOAT_EQ(snorkel.Distance, std::hypot(11.f, 4.f));
    EXPECT_FLOAT_EQ(snorkel.stepDistance, snorkel.Distance / 11);
    // Five steps with time to finish and six hurried ones make the eleven that cover the whole
    // distance.
    for (int i = 0; i < 5; ++i) {
        snorkel.MoveHangerStep();
        Seconds(0.45);
    }
    // Steps given faster than a step lasts still land whole steps further.
    for (int i = 0; i < 6; ++i) {
        snorkel.MoveHangerStep();
        Seconds(0.1);
    }
    // Gives the last hurried step time to finish before the final position is read.
    Seconds(0.4);
    const Vec3 end = At("Level/Rail/Hanger");
    EXPECT_NEAR(end.x - start.x, snorkel.Distance, 1e-3);
    EXPECT_FLOAT_EQ(end.y, start.y);

    int won = 0;
    snorkel.actionWin.AddListener([&] { ++won; });
    engine::GameObject& hanger = Obj("Level/Rail/Hanger");
    snorkel.HangerWin();
    // The win must be reported between 0.15 s and 0.25 s after the call.
    Seconds(0.15);
    EXPECT_EQ(won, 0);
    Seconds(0.1);
    EXPECT_EQ(won, 1);
    EXPECT_FALSE(hanger.activeSelf());
    EXPECT_EQ(hanger.transform().position(), At("Level/Rail/WinPoint"));
}

TEST_F(OtherScriptsTest, ThievesAppearInOrderAndThenNoMore) {
    auto& thieves = Get<game::ThiefOrder>("Level/Thieves");
    // There are three thieves but four calls. Call 2, for example, shows thieves 1 and 2; call 3
    // completes the script, and call 4 leaves count at 2.
    for (int call = 1; call <= 4; ++call) {
        thieves.SortingThief();
        for (int t = 1; t <= 3; ++t)
            EXPECT_EQ(Shown("Level/Thieves/Thief" + std::to_string(t)), t <= call)
                << "call " << call << " thief " << t;
        EXPECT_EQ(thieves.isCompleted, call >= 3);
    }
    EXPECT_EQ(thieves.count, 2);
}

TEST_F(OtherScriptsTest, ThreeRightToolsBringTheGirlToTheTopAndDownSafely) {
    int done = 0, failed = 0;
    Lulu().actionCompleted.AddListener([&] { ++done; });
    Lulu().actionFail.AddListener([&] { ++failed; });
    EXPECT_EQ(Playing("Level/Lulu"), "idle");
    const char* tools[] = {"🪑", "📚", "🧳"};
    for (int i = 0; i < 3; ++i) {
        Lulu().GirlMove(Tool(tools[i]));
        // The first tool puts her at the foot of the wall at once, before any time passes; later
        // tools start from where she hangs.
        if (i == 0) {
            EXPECT_EQ(At("Level/Lulu"), At("Level/Wall/Start"));
        }
        // Tool places are numbered from 0 and climb points from 1, so tool i leads to Climb(i +
        // 1).
        EXPECT_EQ(Any("Level/Wall/ToolAt" + std::to_string(i))
                      .GetComponent<engine::SpriteRenderer>()
                      ->sprite,
                  Tool(tools[i]));
        EXPECT_EQ(Playing("Level/Lulu"), "climb");
        // A climb takes about 1 s; she ends 0.05 above the point, and the check allows for that
        // offset.
        Seconds(1.02);
        const Vec3 point = At("Level/Wall/Climb" + std::to_string(i + 1));
        EXPECT_NEAR(At("Level/Lulu").y, point.y + 0.05f, 1e-4);
        // The third arrival starts the fall straight away, so "hang" and an unfinished state hold
        // for the first two climbs only.
        if (i < 2) {
            EXPECT_EQ(Playing("Level/Lulu"), "hang");
            EXPECT_FALSE(Lulu().isCompleted);
        }
    }
    // The third arrival is the top: she falls (0.8 s), lands on the pillow at 0.35 s, the vases
    // tumble.
    EXPECT_TRUE(Lulu().isCompleted);
    EXPECT_EQ(Playing("Level/Lulu"), "umbrella_drop");
    // The fall's clock starts at the third arrival, so this is just past the 0.35 s landing; the
    // next waits lead to 0.7 s and 0.85 s.
    Seconds(0.4);
    EXPECT_EQ(At("Level/Lulu"), At("Level/Wall/Pillow"));
    Seconds(0.3);
    EXPECT_EQ(At("Level/Wall/Vase1"), At("Level/Wall/Basket1"));
    Seconds(0.15);  // the fall ends: Dad sits up, she is happy
    EXPECT_EQ(Playing("Level/Dad"), "01");
    EXPECT_EQ(Get<engine::MeshRenderer>("Level/Dad").sortingOrder, 0);
    EXPECT_EQ(Playing("Level/Lulu"), "cookie_happy");
    EXPECT_EQ(done, 0);
    // Completion follows the happy animation with a delay: about 1.5 s after the third arrival in
    // total.
    Seconds(0.65);
    EXPECT_EQ(done, 1);
    Lulu().GirlMove(Tool("🪑"));
    Lulu().GirlMoveLose(Tool("🪑"));
    // Longer than the climb and lose scene together, about 1 + 2.35 = 3.35 s, so a losing run that
    // had wrongly started would have reported by now.
    Seconds(5);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(OtherScriptsTest, AWrongFirstToolClimbsOnePointAndEndsInTheKnifeScene) {
    int failed = 0;
    Lulu().actionFail.AddListener([&] { ++failed; });
    Lulu().GirlMoveLose(Tool("🎈"));
    EXPECT_FALSE(game::LevelLoader::instance->allowControll);
    EXPECT_EQ(At("Level/Lulu"), At("Level/Wall/Start"));
    EXPECT_TRUE(Shown("Level/Wall/ToolAt0"));
    Seconds(1.02);
    EXPECT_NEAR(At("Level/Lulu").y, At("Level/Wall/Climb1").y + 0.05f, 1e-4);
    EXPECT_EQ(Playing("Level/Lulu"), "hang");
    EXPECT_EQ(Playing("Level/Dad"), "01");
    // 0.3 s, dark over 0.5 s, 0.2 s, fork over 0.1 s, 0.15 s, knife over 0.1 s, 1 s, fail.
    Seconds(0.35);
    EXPECT_TRUE(Shown("Level/LoseScreen/Dark"));
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha("Level/LoseScreen/Dark"), 1.f);
    EXPECT_FLOAT_EQ(Alpha("Level/LoseScreen/Fork"), 0.f);
    // Counted from the arrival this is 1.2 s; the fork's fade runs from 1.0 s to 1.1 s and the
    // knife's from 1.25 s to 1.35 s.
    Seconds(0.35);
    EXPECT_FLOAT_EQ(Alpha("Level/LoseScreen/Fork"), 1.f);
    Seconds(0.25);
    EXPECT_FLOAT_EQ(Alpha("Level/LoseScreen/Knife"), 1.f);
    EXPECT_EQ(failed, 0);
    // From 1.45 s to 2.4 s, just past the end of the scene at 0.3 + 0.5 + 0.2 + 0.1 + 0.15 + 0.1 +
    // 1 = 2.35 s.
    Seconds(0.95);
    EXPECT_EQ(failed, 1);
    // After the failure even a right tool is ignored, so count stays at the one climb made.
    Lulu().GirlMove(Tool("🪑"));
    EXPECT_EQ(Lulu().count, 1);
}

TEST_F(OtherScriptsTest, TheCheckLoseCountsUpToItsListAndLosesOnlyWithAnEmptyTarget) {
    for (bool filled : {false, true}) {
        engine::GameObject& target = Make("Target");
        auto& slot = target.AddComponent<game::DragDropRightPos>();
        engine::GameObject& checker = Make("Checker");
        auto& check = checker.AddComponent<game::Level12CheckLose>();
        check.dragDropRightPos = &slot;
        check.listSceneObject = {&target, &target, nullptr};  // only the count matters
        int lost = 0;
        check.actionLose.AddListener([&] { ++lost; });
        check.CheckLose();
        check.CheckLose();
        // The slot is filled between the second and third calls, so the result shows that its
        // state is read on the deciding call.
        if (filled) slot.isEmptyPos = false;
        check.CheckLose();
        EXPECT_EQ(lost, filled ? 0 : 1) << filled;
        // A call past the end of the list must not lose a second time.
        check.CheckLose();
        EXPECT_EQ(lost, filled ? 0 : 1) << filled;
    }
}

TEST_F(OtherScriptsTest, TheHandSmashesAlongItsPointsAndTheBeesFlyInTurn) {
    engine::GameObject& girl = Make("Girl");
    auto& smash = girl.AddComponent<game::Level39_Girl>();
    engine::GameObject& hand = Make("Hand");
    std::vector<engine::GameObject*> points;
    for (int i = 1; i <= 4; ++i) {
        points.push_back(&Make("P" + std::to_string(i)));
        // The points lie at x = 1, 2, 3 and 4, so the hand's last position tells which one it
        // ended on.
        points.back()->transform().SetPosition({float(i), 0, 0});
    }
    smash.handTrans = &hand.transform();
    smash.handPoint1 = &points[0]->transform();
    smash.handPoint2 = &points[1]->transform();
    smash.handPoint3 = &points[2]->transform();
    smash.handPoint4 = &points[3]->transform();
    std::vector<std::pair<std::string, double>> events;
    const double t0 = engine::Time::time();
    // One loop gives the three events the same recorder. The name is copied into each listener
    // because it must outlast the loop pass, and times are stored relative to t0.
    for (auto [event, name] :
         {std::pair{&smash.actionStart, "start"}, std::pair{&smash.actionHandTouch, "touch"},
          std::pair{&smash.actionCompleted, "done"}})
        event->AddListener([&events, t0, name = std::string(name)] {
            events.emplace_back(name, engine::Time::time() - t0);
        });
    smash.PlayActionSmash();
    Seconds(1.2);
    // An assertion, because the lines below index three entries and would read past the end if an
    // event were missing.
    ASSERT_EQ(events.size(), 3u);
    // 0.3 s delay; 0.1 + 0.2 s to the touch; 0.1 + 0.1 s back; 0.2 s; done.
    EXPECT_NEAR(events[0].second, 0.3, 0.02);
    EXPECT_NEAR(events[1].second, 0.6, 0.02);
    EXPECT_NEAR(events[2].second, 1.0, 0.02);
    EXPECT_EQ(hand.transform().position(), points[3]->transform().position());

    // Created inactive so that the target and the list are filled in before activation starts the
    // flight.
    engine::GameObject& swarm = Make("Swarm", nullptr, false);
    auto& bee = swarm.AddComponent<game::Bee>();
    engine::GameObject& hive = Make("Hive");
    hive.transform().SetPosition({5, 5, 0});
    bee.targetBee = &hive.transform();
    std::vector<engine::GameObject*> bees;
    for (int i = 0; i < 3; ++i) {
        bees.push_back(&Make("Bee" + std::to_string(i), nullptr, false));
        bee.Listbee.push_back(&bees.back()->transform());
    }
    swarm.SetActive(true);
    EXPECT_TRUE(bees[0]->activeSelf());
    EXPECT_FALSE(bees[1]->activeSelf());
    // The bees set off about 0.2 s apart: the second is out by now and the third still waits.
    Seconds(0.2);
    EXPECT_TRUE(bees[1]->activeSelf());
    EXPECT_FALSE(bees[2]->activeSelf());
    // At 1.4 s even the last bee, which started latest, must have reached the hive.
    Seconds(1.2);
    for (auto* b : bees) EXPECT_EQ(b->transform().position(), Vec3(5, 5, 0));
}

TEST_F(OtherScriptsTest, ThePhotoFlashesAfterItsDelayAndTheKissPopsAway) {
    engine::GameObject& camera = Make("PhotoCamera");
    auto& photo = camera.AddComponent<game::Level9Photo>();
    engine::GameObject& flash = Make("Flash", nullptr, false);
    photo.spriteRenderer = &flash.AddComponent<engine::SpriteRenderer>();
    engine::GameObject& cat = Make("Cat");
    auto& swipe = cat.AddComponent<game::SwipeObject>();
    auto& item = Make("Hat").AddComponent<game::DragDropCollision>();
    // The null entry checks that blocking and unblocking skip an empty slot and still reach the
    // dragged item.
    photo.swipeObjects = {&swipe, nullptr};
    photo.dragDropCollision = &item;
    photo.BlockSwipe();
    EXPECT_TRUE(swipe.isBlockSwipe && item.isBlockTouch);
    photo.CanSwipe();
    EXPECT_FALSE(swipe.isBlockSwipe || item.isBlockTouch);

    int taken = 0;
    photo.actionCompleted.AddListener([&] { ++taken; });
    photo.TakePhoto();
    // The samples at 2.95 s and 3.05 s place the flash at about 3 s, and those at 4.45 s and 4.55
    // s place the end at about 4.5 s.
    Seconds(2.95);
    EXPECT_FALSE(flash.activeSelf());
    Seconds(0.1);
    EXPECT_TRUE(flash.activeSelf() && photo.spriteRenderer->enabled());
    Seconds(1.4);
    EXPECT_EQ(taken, 0);
    Seconds(0.1);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(photo.spriteRenderer->enabled());

    engine::GameObject& mark = Make("KissMark");
    auto& kiss = mark.AddComponent<game::Level39_Kiss>();
    kiss.PlayKiss();
    Seconds(0.3);
    // Halfway through the pop the mark is at half size.
    EXPECT_NEAR(mark.transform().localScale().x, 0.5f, 0.02f);
    Seconds(0.3);
    EXPECT_FALSE(mark.activeSelf());
    // The scale is back to 1 once the mark is hidden, so showing it again gives a full-sized mark.
    EXPECT_FLOAT_EQ(mark.transform().localScale().x, 1.f);
}

TEST_F(OtherScriptsTest, TheRiderMovesToTheDoorInAThirdOfASecond) {
    engine::GameObject& rider = Make("Rider");
    rider.AddComponent<engine::SkeletonAnimation>().skeletonDataAsset = "rider";
    auto& shiper = rider.AddComponent<game::Shiper>();
    shiper.AnimIdle = "idle";
    shiper.AnimWin = "thumbs_up";
    engine::GameObject& door = Make("DoorStep");
    door.transform().SetPosition({3, 0, 0});
    shiper.targetShiper = &door.transform();
    int arrived = 0;
    shiper.actionMoveDone.AddListener([&] { ++arrived; });
    shiper.MoveToTarget();
    // Playing the idle animation during the move must not interrupt it; the arrival is still
    // expected on time.
    shiper.PlayAnimIdle();
    Seconds(0.25);
    EXPECT_EQ(arrived, 0);
    Seconds(0.1);
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(rider.transform().position(), Vec3(3, 0, 0));
    shiper.PlayAnimWin();
    EXPECT_EQ(rider.GetComponent<engine::SkeletonAnimation>()
                  ->animationState()
                  ->GetCurrent(0)
                  ->animation()
                  .name,
              "thumbs_up");
}

}  // namespace
