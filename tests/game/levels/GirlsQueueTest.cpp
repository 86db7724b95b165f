/*
 * Plays the queue level's fixture through real drags and direct controller calls, and checks when
 * each reaction, walk and input lock begins and ends. SetUp stores the three girls in queue order,
 * so index 0 is the front one and the helpers address them by that index. Game time advances only
 * through waits and drags, so the checks in a test build on one another and their order matters.
 * Most waits stop about 0.05 s before or after a scripted moment, which pins its timing without
 * depending on an exact frame.
 */
#include <string>
#include <vector>

#include "../mechanics/CharacterScene.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/MeshRenderer.h"
#include "game/levels/Level56Controller.h"
#include "game/levels/Level56Girl.h"
#include "game/levels/Level56Man.h"
#include "game/shell/LevelLoader.h"

namespace {

using engine::Vec3;

class GirlsQueueTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        LoadFixture("levels/queue.json");
        for (const char* n : {"Lily", "Rosa", "Mei"})
            girls.push_back(&Obj(std::string("Level/GirlsRoot/") + n));
    }
    // The index is not range-checked and the component is dereferenced directly, so i must be 0 to
    // 2.
    game::Level56Girl& Girl(int i) {
        return *girls[static_cast<std::size_t>(i)]->GetComponent<game::Level56Girl>();
    }
    bool Pressable(int i) {
        return girls[static_cast<std::size_t>(i)]->GetComponent<engine::Collider2D>()->enabled();
    }
    // Reads track 0 and gives an empty string when nothing is playing there, so a stopped skeleton
    // fails a comparison instead of crashing.
    std::string Anim(int i) {
        auto entry = girls[static_cast<std::size_t>(i)]
                         ->GetComponent<engine::SkeletonAnimation>()
                         ->animationState()
                         ->GetCurrent(0);
        return entry ? entry->animation().name : "";
    }
    bool Input() { return game::LevelLoader::instance->allowControll; }
    game::Level56Controller& Line() { return Get<game::Level56Controller>("Level/Line"); }

    std::vector<engine::GameObject*> girls;
};

TEST_F(GirlsQueueTest, AHappyGirlLocksInputWhileSheReactsThenTheNextGirlWalksUp) {
    // Stays at -1 until the event fires; the later ASSERT_GE stops the test if it did not, because
    // every wait below counts from this moment.
    double dropped = -1;
    Girl(0).actionCompleted.AddListener([&] { dropped = engine::Time::time(); });
    // Waits until t seconds after the drop, not for t more seconds, so the waits don't add up:
    // until(1.02) after until(0.95) runs 0.07 s. Calls need rising values of t, or the wait would
    // be negative.
    const auto until = [&](double t) { Seconds(dropped + t - engine::Time::time()); };
    const Vec3 rosaFrom = girls[1]->transform().position();
    Drag(*girls[0], At("Level/WishLily"), 0.05);  // the drop calls PlayCurrentGirlMoveDone("ring")
    ASSERT_GE(dropped, 0);
    EXPECT_TRUE(Girl(0).IsCompleted);
    EXPECT_EQ(Anim(0), "ring");
    EXPECT_FALSE(Input());
    until(0.95);  // "ring" lasts 1 s
    EXPECT_FALSE(Input());
    until(1.02);
    EXPECT_TRUE(Input());
    EXPECT_EQ(Anim(0), "idle");

    // 1 s after the call the line moves up: Rosa waits 0.2 s, then walks 0.3 s to the front.
    until(1.1);
    EXPECT_EQ(Line().indexGirl, 1);
    EXPECT_FALSE(Pressable(0));
    EXPECT_EQ(girls[2]->transform().parent(), &girls[1]->transform());  // the line follows her
    EXPECT_EQ(Anim(2), "walk");
    // At 1.1 s Rosa is still inside her 0.2 s wait, which ends at 1.2 s, while Mei behind her
    // already plays "walk".
    EXPECT_EQ(girls[1]->transform().position(), rosaFrom);
    until(1.25);
    EXPECT_EQ(Anim(1), "walk");
    // The walk ends at 1 + 0.2 + 0.3 = 1.5 s, so this samples just after her arrival.
    until(1.55);
    EXPECT_EQ(girls[1]->transform().position(), At("Level/Front"));
    EXPECT_EQ(Anim(1), "idle");
    EXPECT_EQ(Anim(2), "idle");
    EXPECT_EQ(girls[2]->transform().parent(), &Obj("Level/GirlsRoot").transform());
    EXPECT_TRUE(Pressable(1));
    EXPECT_EQ(Girl(1).originPos, At("Level/Front"));

    // Lily, ahead of the front girl, takes no press; Rosa is the one who moves.
    finger.Press(*girls[0]);
    finger.DragTo({0, 6, 0}, 3);
    finger.Release();
    EXPECT_NE(girls[0]->transform().position(), Vec3(0, 6, 0));
    Drag(*girls[1], At("Level/WishRosa"), 0.15);
    EXPECT_TRUE(Girl(1).IsCompleted);
}

TEST_F(GirlsQueueTest, AdvancingPastTheLastGirlDoesNothing) {
    // Two calls bring the index from Lily to Mei, the last girl; the third, after the walks have
    // settled, has nobody left to bring up.
    Line().MoveToStartPos();
    Line().MoveToStartPos();
    Seconds(1);
    Line().MoveToStartPos();
    Line().PlayCurrentGirlMoveDone("ring");
    Line().PlayGirlCar();
    Seconds(2);
    EXPECT_EQ(girls[2]->transform().position(), At("Level/Front"));
    EXPECT_TRUE(Input());
}

TEST_F(GirlsQueueTest, AGirlSentAwayEndsTheInteractionWithInputOff) {
    Girl(0).MoveToLosePos();
    EXPECT_TRUE(Girl(0).isCompleted);
    EXPECT_FALSE(Input());
    EXPECT_FALSE(Pressable(0));
    Seconds(0.25);  // the walk starts after 0.2 s and advances the line
    EXPECT_EQ(Anim(0), "walk");
    EXPECT_EQ(Line().indexGirl, 1);
    // Now 0.6 s after the call, when she has reached home and stands idle.
    Seconds(0.35);
    EXPECT_EQ(girls[0]->transform().position(), At("Level/Home"));
    EXPECT_EQ(Anim(0), "idle");
    // The extra second shows that input does not come back by itself after she is gone.
    Seconds(1);
    EXPECT_FALSE(Input());
    Girl(0).PlayAnim("ring");  // a sent-away girl ignores checked plays
    EXPECT_EQ(Anim(0), "idle");
}

TEST_F(GirlsQueueTest, TheMansWalkAwayLosesAboutOneAndAHalfSecondsLater) {
    auto& man = Get<game::Level56Man>("Level/Grandpa");
    int lost = 0, back = 0;
    man.actionLose.AddListener([&] { ++lost; });
    man.actionMoveToStartPosDone.AddListener([&] { ++back; });
    man.PlayMoveBell();
    EXPECT_EQ(Playing("Level/Grandpa"), "cover_ears");
    Seconds(1.05);
    EXPECT_EQ(Playing("Level/Grandpa"), "idle");
    EXPECT_EQ(back, 1);

    man.MoveToLosePos();
    EXPECT_FALSE(Input());
    Seconds(0.25);
    EXPECT_EQ(Playing("Level/Grandpa"), "walk");
    Seconds(1.2);  // 1.45 s
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Playing("Level/Grandpa"), "idle");
    // Now 1.55 s, so together with the check at 1.45 s the loss is held to about 1.5 s.
    Seconds(0.1);
    EXPECT_EQ(lost, 1);
    man.PlayAnim("cast");  // he is done
    EXPECT_EQ(Playing("Level/Grandpa"), "idle");
}

TEST_F(GirlsQueueTest, SortingOrdersAndTheBlinkingLights) {
    Line().SetOrder(40);
    EXPECT_EQ(girls[0]->GetComponent<engine::MeshRenderer>()->sortingOrder, 40);
    Line().MoveToStartPos();
    Seconds(3.05);
    EXPECT_EQ(girls[0]->GetComponent<engine::MeshRenderer>()->sortingOrder,
              -1004);  // behind the line

    engine::GameObject& lights = Any("Level/CarLights");
    lights.SetActive(true);
    Seconds(0.1);
    // The starting state is sampled, not assumed: the samples at 0.1 s and 0.3 s need only differ.
    const bool first = Shown("Level/CarLights/Hazard");
    Seconds(0.2);
    EXPECT_NE(Shown("Level/CarLights/Hazard"), first);
    lights.SetActive(false);
}

}  // namespace
