/*
 * Plays a three-question dialogue to a win or a loss by tapping answers, and checks animations,
 * bubbles, hearts and level steps on the way. Each question is spoken first, then three shuffled
 * buttons appear; a tap starts the answer's talk, then a reaction, then the next question or the
 * end. Timing follows the fixture's clip lengths, so waits are set slightly beyond each boundary.
 * The win and loss counters belong to the test fixture and are raised by the dialogue's events.
 */
#include <set>
#include <string>
#include <vector>

#include "CharacterScene.h"
#include "game/mechanics/ButtonDramaConversation.h"
#include "game/mechanics/DramaConversation.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LevelStep.h"

namespace {

using VornToolKit::WordIDs;

// Question q's answer a is IDLv6_WordChooseAnswer_<q>_<a>; answer 1 is the right one.
WordIDs ChoiceText(int q, int a) {
    // Both numbers must be 1 to 3, as nothing checks them before they index the table.
    // ChoiceText(2, 3) reads ids[1][2], which is IDLv6_WordChooseAnswer_2_3.
    static const WordIDs ids[3][3] = {
        {WordIDs::IDLv6_WordChooseAnswer_1_1, WordIDs::IDLv6_WordChooseAnswer_1_2,
         WordIDs::IDLv6_WordChooseAnswer_1_3},
        {WordIDs::IDLv6_WordChooseAnswer_2_1, WordIDs::IDLv6_WordChooseAnswer_2_2,
         WordIDs::IDLv6_WordChooseAnswer_2_3},
        {WordIDs::IDLv6_WordChooseAnswer_3_1, WordIDs::IDLv6_WordChooseAnswer_3_2,
         WordIDs::IDLv6_WordChooseAnswer_3_3}};
    return ids[q - 1][a - 1];
}

class DramaConversationTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        Start();
    }
    // Separate from SetUp so that a test can load the dialogue again after NewWorld. The counters
    // are not reset here, so they add up over repeated runs.
    void Start() {
        LoadFixture("characters/dialogue.json");
        Dialogue().actionWin.AddListener([this] { ++won; });
        Dialogue().actionLose.AddListener([this] { ++lost; });
    }
    game::DramaConversation& Dialogue() { return Get<game::DramaConversation>("Level/Dialogue"); }
    std::string Button(int b) { return "Level/Buttons/Answer" + std::to_string(b); }
    bool ButtonsShown() {
        // True only when the three buttons are visible together, so a false result can also mean
        // that just some are hidden.
        for (int b = 1; b <= 3; ++b)
            if (!Shown(Button(b))) return false;
        return true;
    }
    // Waits for the answer buttons, then presses the one labelled with answer `a` of question q.
    void Choose(int q, int a) {
        // Polls for up to 10 seconds. A failure here leaves Choose, not the test that called it.
        ASSERT_TRUE(world().StepUntil([this] { return ButtonsShown(); }, 10)) << "question " << q;
        for (int b = 1; b <= 3; ++b)
            if (Label(Button(b) + "/Label") == Text(ChoiceText(q, a))) {
                // The button is found by its text because the shuffle makes its number
                // meaningless; returning at once keeps FAIL for the case where no label matched.
                finger.Tap(Any(Button(b)));
                return;
            }
        FAIL() << "no button shows answer " << a << " of question " << q;
    }
    int Hearts() {
        int n = 0;
        for (int h = 1; h <= 3; ++h) n += Shown("Level/Hearts/Heart" + std::to_string(h));
        return n;
    }
    bool StepDone(int s) { return Get<game::LevelStep>("Level/S" + std::to_string(s)).isCompleted; }
    // Lets the answer's talk (1 s) and the judge's reaction (0.8 s) play out.
    void Reaction() { Seconds(1.0 + 0.85); }

    int won = 0, lost = 0;
};

TEST_F(DramaConversationTest, AQuestionIsAskedForTheLengthOfItsVoiceLineThenTheAnswersShow) {
    // The question starts at 1 s and lasts 2 s, so it ends at 3 s. The reads fall at 1.05, 2.95
    // and 3.05 s: just begun, not yet over, and just over.
    Seconds(1.05);  // the dialogue waits 1 s after it is created
    EXPECT_TRUE(Shown("Level/Dad/DadBubble"));
    EXPECT_EQ(Label("Level/Dad/DadBubble/Panel/Label"), Text(WordIDs::IDLv6_WordCharacter1));
    EXPECT_EQ(Playing("Level/Dad"), "talk");
    EXPECT_EQ(Playing("Level/Max"), "listen");
    EXPECT_FALSE(ButtonsShown());
    EXPECT_EQ(game::LevelLoader::instance->currentIndexStep, 0);
    Seconds(1.9);
    EXPECT_TRUE(Shown("Level/Dad/DadBubble"));
    Seconds(0.1);  // the question's clip is 2 s long
    EXPECT_FALSE(Shown("Level/Dad/DadBubble"));
    EXPECT_TRUE(ButtonsShown());
    for (const char* who : {"Level/Dad", "Level/Max", "Level/Lily"})
        EXPECT_EQ(Playing(who), "win") << who;
    // A set ignores the shuffled order but still catches a repeated answer, which would leave
    // fewer than three labels.
    std::set<std::string> labels;
    for (int b = 1; b <= 3; ++b) labels.insert(Label(Button(b) + "/Label"));
    EXPECT_EQ(labels, (std::set<std::string>{Text(ChoiceText(1, 1)), Text(ChoiceText(1, 2)),
                                             Text(ChoiceText(1, 3))}));
}

TEST_F(DramaConversationTest, ThreeHeartsReactMildlyThenWithTheElectricCloudThenLose) {
    struct Expect {
        int hearts;
        bool electric;
        const char* dadDuringReaction;
    };
    // One row per wrong answer. The first costs a heart with a mild reaction; from the second on
    // the cloud turns electric and Dad reacts too, while Lily reacts each time.
    const Expect expected[] = {{2, false, "listen"}, {1, true, "wrong"}, {0, true, "wrong"}};
    for (int q = 1; q <= 3; ++q) {
        const Expect& e = expected[q - 1];
        SCOPED_TRACE(testing::Message() << "wrong answer " << q);
        Choose(q, 2);
        EXPECT_FALSE(ButtonsShown());
        EXPECT_EQ(Playing("Level/Max"), "talk");
        EXPECT_EQ(Playing("Level/Lily"), "listen");
        // Stops inside the reaction, 0.05 s after it begins; the later 0.85 s wait carries the
        // test past its end.
        Seconds(1.05);  // the answer's clip is 1 s long
        EXPECT_EQ(Hearts(), e.hearts);
        EXPECT_EQ(Playing("Level/Storm") == "electric", e.electric);
        EXPECT_EQ(Playing("Level/Dad"), e.dadDuringReaction);
        EXPECT_EQ(Playing("Level/Lily"), "wrong");
        Seconds(0.85);
        // After the last heart there is no return to idle, as the lose animation checked below
        // takes over.
        if (e.hearts > 0) {
            EXPECT_EQ(Playing("Level/Lily"), "idle");
            EXPECT_EQ(lost, 0);
        }
    }
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(won, 0);
    for (const char* who : {"Level/Dad", "Level/Max", "Level/Lily"})
        EXPECT_EQ(Playing(who), "lose") << who;
    // Long enough for another question to be spoken and its buttons to appear if the dialogue went
    // on after the loss.
    Seconds(5);
    EXPECT_FALSE(ButtonsShown());  // no further question
    EXPECT_FALSE(StepDone(1) || StepDone(2) || StepDone(3));
}

TEST_F(DramaConversationTest, WithOneHeartAWrongAnswerLosesRightAfterTheReaction) {
    // Set before the first answer. Hearts follow this value and not the number of mistakes, so one
    // wrong answer leaves none of the three shown.
    Dialogue().currentLife = 1;
    Choose(1, 3);
    Reaction();
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(Hearts(), 0);
}

TEST_F(DramaConversationTest, AllButOneWrongStillWinsAndOnlyTheRightAnswerCompletesItsStep) {
    // The answers are wrong, right, wrong, so the hearts go 3, 2, 2, 1. One is left, which makes
    // this a win even though the last answer is wrong.
    Choose(1, 2);
    Reaction();
    Choose(2, 1);
    Reaction();
    EXPECT_EQ(Hearts(), 2);
    EXPECT_EQ(game::LevelLoader::instance->currentIndexStep, 1);
    Choose(3, 3);
    Reaction();
    // The win comes some time after the last reaction, hence the extra wait.
    Seconds(1.1);
    EXPECT_EQ(won, 1);
    EXPECT_EQ(lost, 0);
    EXPECT_EQ(Hearts(), 1);
    EXPECT_FALSE(StepDone(1));
    EXPECT_TRUE(StepDone(2));
    EXPECT_FALSE(StepDone(3));
    for (const char* who : {"Level/Dad", "Level/Max", "Level/Lily"})
        EXPECT_EQ(Playing(who), "win") << who;
}

TEST_F(DramaConversationTest, ALockedLevelIgnoresTheAnswerButtons) {
    ASSERT_TRUE(world().StepUntil([this] { return ButtonsShown(); }, 10));
    game::LevelLoader::instance->allowControll = false;
    finger.Tap(Any(Button(1)));
    // The refused tap must leave the buttons up, so the same one can be tapped again after
    // unlocking.
    EXPECT_TRUE(ButtonsShown());
    game::LevelLoader::instance->allowControll = true;
    finger.Tap(Any(Button(1)));
    EXPECT_FALSE(ButtonsShown());
}

TEST_F(DramaConversationTest, AnswersAreShuffledForEveryQuestionIndependently) {
    // Where the right answer sits, for questions 1 and 2, over several dialogues.
    std::set<int> firstSlots;
    bool differed = false;
    // With a uniform shuffle, the chance that some slot never appears in 24 runs is about 3 ×
    // (2/3)^24, or 0.0002, so a false failure is rare.
    for (int run = 0; run < 24; ++run) {
        // The first run uses the world that SetUp made; later runs need a new one because the
        // dialogue has been played.
        if (run > 0) {
            NewWorld();
            Start();
        }
        int slot[2] = {0, 0};
        for (int q = 1; q <= 2; ++q) {
            ASSERT_TRUE(world().StepUntil([this] { return ButtonsShown(); }, 10));
            // The slot is read before choosing, since the tap hides the buttons. A slot left at 0
            // would show up as a mismatch in the final set.
            for (int b = 1; b <= 3; ++b)
                if (Label(Button(b) + "/Label") == Text(ChoiceText(q, 1))) slot[q - 1] = b;
            // Answering right costs no heart and leads on to the second question.
            Choose(q, 1);
            Reaction();
        }
        firstSlots.insert(slot[0]);
        differed = differed || slot[0] != slot[1];
    }
    // Every slot must turn up for question 1, and the two questions must differ at least once,
    // which rules out one shuffle reused for both.
    EXPECT_EQ(firstSlots, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(differed);
}

}  // namespace
