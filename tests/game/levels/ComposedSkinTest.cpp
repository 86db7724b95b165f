/*
 * Checks characters whose look is put together from named skin parts, along with two components
 * that report the progress of a level. The skin tests call setters such as SetFace or SetMeal and
 * then read the sprite a skeleton slot shows, which proves that a change reached the skeleton and
 * not only the part list. The Monkey King test steps time through a chain of animations, and the
 * last test calls the two halves of a fix step in turn.
 */
#include <string>
#include <vector>

#include "../mechanics/CharacterScene.h"
#include "engine/skeleton/MeshRenderer.h"
#include "engine/skeleton/Skeleton.h"
#include "game/levels/CrowdLevel5.h"
#include "game/levels/Level2FixStep.h"
#include "game/levels/WifeLevel2.h"
#include "game/levels/WukongCharacter.h"
#include "tests/support/LogCapture.h"

namespace {

class ComposedSkinTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        LoadFixture("levels/composed.json");
    }
    // The sprite a slot of the character shows now.
    std::string SlotShows(const std::string& path, const char* slot) {
        return Any(path)
            .GetComponent<engine::SkeletonAnimation>()
            ->skeleton()
            ->FindSlot(slot)
            ->sprite;
    }
    game::WifeLevel2& Wife() { return Get<game::WifeLevel2>("Level/Wife"); }
    game::CrowdLevel5& Crowd() { return Get<game::CrowdLevel5>("Level/Crowd"); }
};

TEST_F(ComposedSkinTest, TheWifeIsComposedFromHerPartsAndReachesFinalStates) {
    EXPECT_EQ(Get<engine::SkeletonAnimation>("Level/Wife").skeleton()->skin()->name(), "custom");
    EXPECT_EQ(SlotShows("Level/Wife", "face"), "emoji:🐵");
    EXPECT_EQ(SlotShows("Level/Wife", "legHair1"), "emoji:🌿");
    EXPECT_EQ(SlotShows("Level/Wife", "hit"), "emoji:🟣");

    Wife().SetFace("Face/Face02");
    EXPECT_EQ(SlotShows("Level/Wife", "face"), "emoji:😐");
    // Face04 is final: once it is set, the request for Face03 is ignored. The thigh below behaves
    // alike, with thigh03 outlasting the later thigh02.
    Wife().SetFace("Face/Face04");
    Wife().SetFace("Face/Face03");  // the last face stays
    EXPECT_EQ(SlotShows("Level/Wife", "face"), "emoji:😍");

    Wife().SetThigh("Thigh/thigh03");
    Wife().SetThigh("Thigh/thigh02");
    EXPECT_EQ(SlotShows("Level/Wife", "thigh"), "emoji:🩰");

    Wife().SetNoHit();
    Wife().SetHaveHit();  // the bruise never returns
    EXPECT_EQ(SlotShows("Level/Wife", "hit"), "");
    Wife().SetNoLegHair();
    Wife().SetNoAcness();
    Wife().SetArm("Arm/Arm02");
    Wife().SetBody("Body/Body02");
    Wife().SetHair("Hair/Hair02");
    EXPECT_EQ(SlotShows("Level/Wife", "legHair1"), "");
    EXPECT_EQ(SlotShows("Level/Wife", "acne"), "");
    EXPECT_EQ(SlotShows("Level/Wife", "arm"), "emoji:👜");
    EXPECT_EQ(SlotShows("Level/Wife", "body"), "emoji:👗");
    EXPECT_EQ(SlotShows("Level/Wife", "hair"), "emoji:🎀");
    // Exactly five parts remain, because the bruise, leg hair and acne are taken out of the list
    // and not replaced by other parts.
    EXPECT_EQ(Wife().SkinParts(),
              (std::vector<std::string>{"Arm/Arm02", "Body/Body02", "Face/Face04", "Hair/Hair02",
                                        "Thigh/thigh03"}));
}

TEST_F(ComposedSkinTest, AMissingPartIsLoggedAndTheLookStaysAsItWas) {
    vorn::testing::LogCapture log;
    Wife().SetBody("Body/NoSuchBody");
    EXPECT_NE(log.OnlyError().find("Body/NoSuchBody"), std::string::npos);
    // The starting body's sprite is still there, so a failed lookup must neither clear the slot
    // nor drop the old part.
    EXPECT_EQ(SlotShows("Level/Wife", "body"), "emoji:🦍");
}

TEST_F(ComposedSkinTest, OnlyTheNamedPersonTurnsOldAndTheMealChanges) {
    Crowd().SetSkin(3);
    const std::vector<std::string> parts = Crowd().SkinParts();
    // Person k sits at index k of the part list, so index 0 belongs to something else and is
    // skipped. After SetSkin(3), index 3 reads Old/Person3 while index 2 stays Young/Person2.
    for (int k = 1; k <= 9; ++k)
        EXPECT_EQ(parts[static_cast<std::size_t>(k)],
                  (k == 3 ? "Old/Person" : "Young/Person") + std::to_string(k));
    EXPECT_EQ(SlotShows("Level/Crowd", "person3"), "emoji:🧓");
    EXPECT_EQ(SlotShows("Level/Crowd", "person2"), "emoji:👱‍♀️");
    const std::vector<std::string> before = Crowd().SkinParts();
    // 0 and 10 lie just outside the valid range of 1 to 9; such numbers leave the list untouched.
    for (int outOfRange : {0, 10, -1}) Crowd().SetSkin(outOfRange);
    EXPECT_EQ(Crowd().SkinParts(), before);
    EXPECT_EQ(SlotShows("Level/Crowd", "meal"), "emoji:🥤");
    Crowd().SetMeal();
    EXPECT_EQ(SlotShows("Level/Crowd", "meal"), "emoji:☕");
    // The aged person has to survive the change of meal, which touches the same composed look.
    EXPECT_EQ(SlotShows("Level/Crowd", "person3"), "emoji:🧓");
}

TEST_F(ComposedSkinTest, TheMonkeyKingPlaysHisSecondActionFourTimesThenVanishes) {
    auto& wukong = Get<game::WukongCharacter>("Level/MonkeyKing");
    engine::GameObject& monkey = Obj("Level/MonkeyKing");
    std::vector<std::string> events;
    int action3Ends = 0;
    wukong.actionStart.AddListener([&] { events.push_back("start"); });
    wukong.actionMoveDone.AddListener([&] { events.push_back("moveDone"); });
    wukong.actionCompleted.AddListener([&] { events.push_back("completed"); });
    monkey.GetComponent<engine::SkeletonAnimation>()->animationState()->Complete.Add(
        [&](engine::TrackEntry& e) {
            if (e.animation().name == "Action3") ++action3Ends;
        });
    wukong.PlayAction();
    EXPECT_EQ(monkey.GetComponent<engine::MeshRenderer>()->sortingOrder, 100);
    EXPECT_EQ(Playing("Level/MonkeyKing"), "Action2");
    Seconds(1.05);  // Action2: 1 s
    EXPECT_EQ(events, (std::vector<std::string>{"start", "moveDone"}));
    EXPECT_EQ(Playing("Level/MonkeyKing"), "Action3");
    // Action3 starts at about 1.0 s, so at 2.05 s the plays ending at 1.5 and 2.0 are done. At
    // 2.55 s the third has ended too and isCompleted is set, while the object stays visible until
    // the fourth ends at 3.0.
    Seconds(1.0);  // two of four 0.5 s plays
    EXPECT_FALSE(wukong.isCompleted);
    Seconds(0.5);  // the fourth has started
    EXPECT_TRUE(wukong.isCompleted);
    EXPECT_TRUE(monkey.activeSelf());
    Seconds(0.5);
    EXPECT_EQ(action3Ends, 4);
    EXPECT_EQ(events.back(), "completed");
    EXPECT_FALSE(monkey.activeSelf());
}

TEST_F(ComposedSkinTest, TheFixStepFiresOnTheSecondHalfInEitherOrderAndAgainWhenRepeated) {
    auto& fix = Get<game::Level2FixStep>("Level/FixStep");
    int fired = 0;
    fix.actionCompleted.AddListener([&] { ++fired; });
    fix.SetMaskDone();
    EXPECT_EQ(fired, 0);
    EXPECT_FALSE(fix.IsCompleted());
    fix.SetWukongDone();
    EXPECT_EQ(fired, 1);
    EXPECT_TRUE(fix.IsCompleted());
    // Completion is not a one-time signal: with both halves done, a further call fires again, so
    // listeners have to cope with repeats.
    fix.SetMaskDone();
    EXPECT_EQ(fired, 2);
}

}  // namespace
