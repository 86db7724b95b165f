#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "../mechanics/CharacterScene.h"
#include "game/levels/Level37Bride.h"
#include "game/levels/Level37Leg.h"
#include "game/levels/Level37MouthMan.h"
#include "game/levels/ManChooseBride.h"
#include "game/mechanics/DragDropCollision.h"
#include "game/shell/LevelStep.h"
#include "tests/support/LogCapture.h"

namespace {

using engine::Vec3;
using VornToolKit::WordIDs;

class BrideChoiceTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        LoadFixture("levels/bride.json");
        for (const char* b : {"Rosie", "Ghost", "Granny"}) {
            engine::GameObject& o = Obj(std::string("Level/") + b);
            brides.push_back(&o);
            o.GetComponent<game::Level37Bride>()->actionCompleted.AddListener(
                [this, b] { left.push_back(b); });
        }
        Groom().actionCompleted.AddListener([this] { ++levelDone; });
    }
    game::ManChooseBride& Groom() { return Get<game::ManChooseBride>("Level/Groom"); }
    game::Level37Leg& Leg() { return Get<game::Level37Leg>("Level/Leg"); }
    // The item's drop event reaches the groom once it has settled (0.1 s).
    void Give(const std::string& item) { Drag(Obj("Level/" + item), At("Level/GroomSlot"), 0.12); }
    bool Talking() { return Shown("Level/Groom/GroomBubble"); }
    // Swings the leg until it points at `degrees` around its pivot, then lets go.
    void Swing(float degrees) {
        const Vec3 c = At("Level/LegPivot");
        const float a = degrees * 3.14159265f / 180;
        finger.Press(Obj("Level/Leg"));
        finger.DragTo({c.x + std::cos(a) * 5.28f, c.y + std::sin(a) * 5.28f, 0}, 5);
        finger.Release();
    }
    // The angle at which the leg's height is `y` (pivot at y 2, radius 5.28).
    static float AngleForHeight(float y) { return std::asin((y - 2) / 5.28f) * 180 / 3.14159265f; }

    std::vector<engine::GameObject*> brides;
    std::vector<std::string> left;
    int levelDone = 0;
};

TEST_F(BrideChoiceTest, AScaleTestKeepsThePassingBridesAndWalksTheOthersOff) {
    Give("Scale");
    EXPECT_TRUE(Talking());
    EXPECT_EQ(Label("Level/Groom/GroomBubble/Panel/Label"), Text(WordIDs::IDLv37_TextTalk_2));
    // Everything is locked while he talks.
    EXPECT_FALSE(Get<game::DragDropCollision>("Level/Tape").allowToRightPos);
    EXPECT_FALSE(Leg().canCheckWin);

    Seconds(1.9);  // talk2's clip is 2 s
    EXPECT_TRUE(Talking());
    Seconds(0.15);
    EXPECT_FALSE(Talking());
    EXPECT_EQ(Playing("Level/Rosie"), "idle");
    EXPECT_EQ(Playing("Level/Granny"), "idle");
    EXPECT_FALSE(Any("Level/Scale").activeSelf());
    EXPECT_EQ(Playing("Level/Groom"), "hold");
    EXPECT_TRUE(Get<game::DragDropCollision>("Level/Tape").allowToRightPos);
    EXPECT_TRUE(Leg().canCheckWin);

    // The ghost walks off at 4 units a second and is gone on arrival.
    const double walk = (12.0 - 5.0) / 4;
    Seconds(walk - 0.1);
    EXPECT_TRUE(brides[1]->activeSelf());
    EXPECT_TRUE(left.empty());
    Seconds(0.15);
    EXPECT_FALSE(brides[1]->activeSelf());
    EXPECT_EQ(left, std::vector<std::string>{"Ghost"});
    EXPECT_TRUE(brides[0]->activeSelf() && brides[2]->activeSelf());
}

TEST_F(BrideChoiceTest, TheTapeHandsControlBackOnlyThroughAPassingBride) {
    Give("Tape");
    Seconds(1.05);  // talk1: 1 s
    EXPECT_EQ(Playing("Level/Rosie"), "stand_tall");
    EXPECT_EQ(Playing("Level/Ghost"), "idle");
    EXPECT_FALSE(Looping("Level/Ghost"));
    EXPECT_TRUE(Any("Level/Tape").activeSelf() == false);  // the drop itself hides a settled item
    EXPECT_FALSE(Get<game::DragDropCollision>("Level/Scale").allowToRightPos);
    Seconds(0.8);  // Rosie's reaction ends: the groom holds again
    EXPECT_EQ(Playing("Level/Rosie"), "idle");
    EXPECT_TRUE(Looping("Level/Rosie"));
    EXPECT_EQ(Playing("Level/Groom"), "hold");
    EXPECT_TRUE(Get<game::DragDropCollision>("Level/Scale").allowToRightPos);
    // The failing brides finish their idle play (2 s), then walk off.
    Seconds(1.3 + 7.0 / 4 + 3.0 / 4);
    EXPECT_EQ(left, (std::vector<std::string>{"Granny", "Ghost"}));  // Granny is nearer the exit
}

TEST_F(BrideChoiceTest, DuringATalkDropsAreRefusedAndTheLegCannotScore) {
    Give("Mic");
    EXPECT_EQ(Playing("Level/Groom"), "sing");
    EXPECT_TRUE(Any("Level/Music").activeSelf());
    engine::GameObject& scale = Obj("Level/Scale");
    Give("Scale");
    EXPECT_FALSE(scale.GetComponent<game::DragDropCollision>()->IsCompleted);
    EXPECT_TRUE(scale.activeSelf());
    Swing(90);
    EXPECT_FALSE(Leg().IsCompleted);
    Seconds(1);
    EXPECT_FALSE(Talking());
    EXPECT_FALSE(Any("Level/Music").activeSelf());
    ASSERT_TRUE(scale.activeSelf());
    Give("Scale");
    EXPECT_TRUE(scale.GetComponent<game::DragDropCollision>()->IsCompleted);
    Seconds(2.2);
    Swing(90);
    EXPECT_TRUE(Leg().IsCompleted);
}

TEST_F(BrideChoiceTest, TheLegScoresOnceWhenReleasedAtTheTargetHeightOrAbove) {
    struct Case {
        float height;
        bool scores;
    };
    for (const Case c : {Case{6.75f, false}, Case{6.85f, true}, Case{7.28f, true}}) {
        SCOPED_TRACE(testing::Message() << "released at " << c.height);
        NewWorld();
        LoadFixture("levels/bride.json");
        int scored = 0;
        Leg().actionCompleted.AddListener([&] { ++scored; });
        const Vec3 home = At("Level/Leg");
        Swing(c.height >= 7.28f ? 90 : AngleForHeight(c.height));
        EXPECT_NEAR(Obj("Level/Leg").transform().localPosition().y, c.height, 0.03);
        EXPECT_EQ(scored, c.scores ? 1 : 0);
        Seconds(0.15);  // it swings back home in 0.1 s, and the groom holds
        EXPECT_EQ(At("Level/Leg"), home);
        EXPECT_EQ(Playing("Level/Groom"), "hold");
        Swing(90);  // a scored leg takes no more presses
        EXPECT_EQ(scored, 1);
    }
}

TEST_F(BrideChoiceTest, TheMouthScoresOnlyWhenReleasedOverABride) {
    int kissed = 0;
    Get<game::Level37MouthMan>("Level/Mouth").actionCompleted.AddListener([&] { ++kissed; });
    // Over Rosie and away again before the release: no kiss.
    finger.Press(Obj("Level/Mouth"));
    EXPECT_EQ(Playing("Level/Groom"), "kiss");
    finger.DragTo(At("Level/Rosie"), 5);
    finger.DragTo({-4, 0, 0}, 5);
    finger.Release();
    EXPECT_EQ(kissed, 0);
    Seconds(0.2);
    EXPECT_EQ(Playing("Level/Groom"), "hold");
    // Released over her: a kiss, and the groom's kiss test runs.
    Drag(Obj("Level/Mouth"), At("Level/Rosie"), 0.05);
    EXPECT_EQ(kissed, 1);
    EXPECT_TRUE(Talking());
    EXPECT_EQ(Label("Level/Groom/GroomBubble/Panel/Label"), Text(WordIDs::IDLv37_TextTalk_9));
}

TEST_F(BrideChoiceTest, TheFartEventPuffsAndTheTalkFollowsTheAnimation) {
    vorn::testing::LogCapture log;
    std::vector<std::string> info;
    const auto sink = engine::log::AddSink([&](engine::log::Level level, std::string_view text) {
        if (level == engine::log::Level::Info) info.emplace_back(text);
    });
    Give("StinkyTofu");
    EXPECT_EQ(Playing("Level/Groom"), "fart");
    EXPECT_FALSE(Talking());
    Seconds(0.45);  // the skeleton's "fart_puff" event at 0.4 s
    engine::log::RemoveSink(sink);
    EXPECT_NE(std::find(info.begin(), info.end(), "Event triggered: fart_puff"), info.end());
    EXPECT_TRUE(Any("Level/Fart").activeSelf());
    EXPECT_EQ(Playing("Level/Rosie"), "fan_nose");
    EXPECT_EQ(Playing("Level/Granny"), "idle");  // she does not mind the smell (useTofu off)
    Seconds(0.8);  // the fart (1.2 s) completes: the puff goes, the talk starts
    EXPECT_FALSE(Any("Level/Fart").activeSelf());
    EXPECT_TRUE(Talking());
    EXPECT_EQ(Label("Level/Groom/GroomBubble/Panel/Label"), Text(WordIDs::IDLv37_TextTalk_7));
    // After the talk: Granny fails the tofu test, the tofu lovers pass and report it.
    Seconds(1.05);
    EXPECT_EQ(left, (std::vector<std::string>{"Rosie", "Ghost"}));
    Seconds(1.0);
    EXPECT_EQ(left, (std::vector<std::string>{"Rosie", "Ghost", "Granny"}));
}

TEST_F(BrideChoiceTest, TheGroomFiresHisCompletionWhenHeHoldsWithEveryStepDone) {
    Swing(90);
    Seconds(0.2);
    EXPECT_EQ(levelDone, 0);
    Drag(Obj("Level/Mouth"), At("Level/Rosie"), 0.05);  // completes S2 and runs the kiss test
    EXPECT_EQ(levelDone, 0);
    Seconds(1.05);
    EXPECT_EQ(levelDone, 1);
    // Ghost and Granny fail the kiss? Only Ghost does: useKiss is off for her alone.
    Seconds(7.0 / 4 + 0.1);
    EXPECT_EQ(left, std::vector<std::string>{"Ghost"});
}

}  // namespace
