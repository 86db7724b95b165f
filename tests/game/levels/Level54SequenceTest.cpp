/*
 * Switches on the level's scripted sequences and samples what they show against a timeline of game
 * seconds. A sequence starts when its object becomes active, so each test activates the object,
 * attaches counters to its events and then steps time forward. The checks come in pairs just
 * before and just after a scripted moment, and the running totals matter: changing one wait shifts
 * every later check in that test.
 */
#include <string>
#include <vector>

#include "../mechanics/CharacterScene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "game/levels/Level54Scripts.h"

namespace {

class Level54SequenceTest : public vorn::testing::CharacterScene {
  protected:
    void SetUp() override {
        CharacterScene::SetUp();
        LoadFixture("levels/level54.json");
    }
    // Activates a script's object (its creation) and counts its actionCompleted.
    template <class T>
    T& Start(const std::string& path, int* fired) {
        engine::GameObject& o = Any(path);
        // Activation comes before the listener is added, so an event fired during activation
        // itself would not be counted. The listener keeps the fired pointer, so the counter must
        // outlive the script's last event.
        o.SetActive(true);
        T& script = *o.GetComponent<T>();
        script.actionCompleted.AddListener([fired] { ++*fired; });
        return script;
    }
    float Alpha(const std::string& path) {
        return Any(path).GetComponent<engine::SpriteRenderer>()->color.a;
    }
};

TEST_F(Level54SequenceTest, APalmPrintPopsItsElementsInTurnAndFiresOnceAtTheLastPopsEnd) {
    int fired = 0;
    Start<game::Level54_PalmPrint>("Level/Prints", &fired);
    // Appearance times from the start. For the second print the loop waits 0.5 - 0 - 0.05 = 0.45
    // s, finds it hidden, then waits 0.05 s more and finds it shown.
    const double at[] = {0, 0.5, 1.0};
    for (int i = 0; i < 3; ++i) {
        const std::string print = "Level/Prints/Print" + std::to_string(i + 1);
        EXPECT_EQ(Shown(print), i == 0) << print;
        if (i > 0) {
            Seconds(at[i] - at[i - 1] - 0.05);
            EXPECT_FALSE(Shown(print));
            Seconds(0.05);
            EXPECT_TRUE(Shown(print));
        }
        EXPECT_LT(Any(print).transform().localScale().x, 0.1f);  // it starts from nothing
        if (i == 1) {
            EXPECT_LT(Any(print).GetComponent<engine::ui::CanvasGroup>()->alpha,
                      0.2f);  // and unseen
        }
    }
    // The last print appears at 1.0 s and its pop takes about half a second, so the event must
    // fall between 1.45 s and 1.55 s.
    Seconds(0.45);  // 1.45 s
    EXPECT_EQ(fired, 0);
    Seconds(0.1);
    EXPECT_EQ(fired, 1);
    EXPECT_FLOAT_EQ(Any("Level/Prints/Print3").transform().localScale().x, 1.f);
    EXPECT_FLOAT_EQ(Any("Level/Prints/Print2").GetComponent<engine::ui::CanvasGroup>()->alpha, 1.f);
    Seconds(2);
    EXPECT_EQ(fired, 1);

    // With no prints there is no last pop to report, so the event must stay silent.
    int none = 0;
    Start<game::Level54_PalmPrint>("Level/NoPrints", &none);
    Seconds(3);
    EXPECT_EQ(none, 0);
}

TEST_F(Level54SequenceTest, DelaysGhostsAndBlinksRunOnGameTime) {
    int paused = 0, started = 0, ghosts = 0;
    engine::GameObject& delayObj = Any("Level/Pause");
    delayObj.SetActive(true);
    auto* delay = delayObj.GetComponent<game::Level54_ShowDelay>();
    delay->actionCompleted.AddListener([&] { ++paused; });
    delay->actionStart.AddListener([&] { ++started; });
    Start<game::Level54LoseStep3>("Level/Ghosts", &ghosts);

    // Samples at 0.65 s and 0.75 s place the first ghost's appearance between them.
    Seconds(0.65);
    EXPECT_FALSE(Shown("Level/Ghosts/Ghost1"));
    Seconds(0.1);
    EXPECT_TRUE(Shown("Level/Ghosts/Ghost1"));
    engine::Time::SetTimeScale(0);  // a popup pauses the sequence
    // These three seconds add nothing to game time: the pause script stands at 0.75 s before and
    // after, so its event must not have fired.
    Seconds(3);
    EXPECT_EQ(paused, 0);
    engine::Time::SetTimeScale(1);
    Seconds(0.7);  // 1.45 s of game time
    EXPECT_FALSE(Shown("Level/Ghosts/Ghost1"));
    EXPECT_TRUE(Shown("Level/Ghosts/Ghost2"));
    EXPECT_EQ(paused, 0);
    Seconds(0.1);
    EXPECT_EQ(paused, 1);
    // Game time goes from 1.55 s to 2.35 s; the next step to 2.45 s catches the ghosts' end.
    Seconds(0.8);  // 2.35 s
    EXPECT_EQ(ghosts, 0);
    Seconds(0.1);
    EXPECT_EQ(ghosts, 1);

    // The screen flips every 0.2 s until switched off.
    Any("Level/Screen").SetActive(true);
    // The offset puts the samples at 0.1, 0.3, 0.5 and 0.7 s, midway between the flips, where a
    // frame of drift cannot change the result.
    Seconds(0.1);  // sample between flips
    std::vector<bool> seen;
    for (int i = 0; i < 4; ++i) {
        seen.push_back(Shown("Level/Screen/Glow"));
        Seconds(0.2);
    }
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, true}));
    Any("Level/Screen").SetActive(false);
    Any("Level/Screen").SetActive(true);
}

TEST_F(Level54SequenceTest, TheEndScreensFadeInPieceByPieceThenReport) {
    int lost = 0, won = 0;
    // Both sequences start at the same moment, so a single run of waits samples the two timelines
    // together.
    Start<game::Level54ShowLose>("Level/GameOver", &lost);
    Start<game::Level54ShowWin>("Level/WinScreen", &won);
    // Lose: 0.5 s delay, backdrop over 0.5 s, 0.2 s, sign over 0.2 s, 1 s, done (2.4 s).
    Seconds(0.5);
    EXPECT_FLOAT_EQ(Alpha("Level/GameOver/Dark"), 0.f);
    // At 0.75 s the backdrop is 0.25 s into its 0.5 s fade, hence an alpha near 0.5.
    Seconds(0.25);
    EXPECT_NEAR(Alpha("Level/GameOver/Dark"), 0.5f, 0.05f);  // linear
    Seconds(0.3);                                            // 1.05 s
    EXPECT_FLOAT_EQ(Alpha("Level/GameOver/Dark"), 1.f);
    EXPECT_FLOAT_EQ(Alpha("Level/GameOver/Sign"), 0.f);
    // Win (no delays): backdrop done at 0.5 s, group from 0.7 s to 0.9 s.
    EXPECT_FLOAT_EQ(Alpha("Level/WinScreen/Light"), 1.f);
    EXPECT_EQ(won, 1);
    EXPECT_FLOAT_EQ(Any("Level/WinScreen/Panel").GetComponent<engine::ui::CanvasGroup>()->alpha,
                    1.f);
    // The sign is full at 0.5 + 0.5 + 0.2 + 0.2 = 1.4 s, and the last 1 s wait puts the report at
    // 2.4 s.
    Seconds(0.4);  // 1.45 s
    EXPECT_FLOAT_EQ(Alpha("Level/GameOver/Sign"), 1.f);
    EXPECT_EQ(lost, 0);
    Seconds(0.9);  // 2.35 s
    EXPECT_EQ(lost, 0);
    Seconds(0.1);
    EXPECT_EQ(lost, 1);

    // Switched off mid-fade, nothing more happens; ActionEnd runs another sequence.
    auto& lose = Get<game::Level54ShowLose>("Level/GameOver");
    // The first run left the backdrop fully opaque; starting again from 0 makes a new fade
    // visible.
    lose.spriteRendererBG->color.a = 0;
    lose.ActionEnd();
    Seconds(0.7);
    Any("Level/GameOver").SetActive(false);
    // Read after switching off, so any later change would come from a sequence still running on
    // the inactive object.
    const float frozen = Alpha("Level/GameOver/Dark");
    Seconds(3);
    EXPECT_FLOAT_EQ(Alpha("Level/GameOver/Dark"), frozen);
    EXPECT_EQ(lost, 1);
}

}  // namespace
