/*
 * Drives a level root through its life: steps report to it, it decides when the level is complete,
 * and wins, losses and the final gameplay event follow after a delay. Those delays run on scaled
 * time and are pending calls that can be cancelled, so tests advance the clock to just before and
 * just after the moment. Hint and outcome texts are derived from the same step flags and word ids.
 * A separate checker that counts calls is tested last.
 */
#include "game/shell/LevelLoader.h"

#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/shell/LevelCheckingController.h"
#include "game/shell/LevelStep.h"
#include "tests/support/HeadlessFixture.h"
#include "toolkit/localization/API.h"

using game::HintType;
using game::LevelCheckingController;
using game::LevelCondiations;
using game::LevelLoader;
using game::LevelStep;
using VornToolKit::API;
using VornToolKit::WordIDs;

namespace {

// A level opened without the game scene: the root runs on its own, which is all the step,
// timing and text logic needs.
class LevelLoaderTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Resources::SetAssetRoot("assets");
        // Several checks compare with literal English text, so the language must be fixed.
        API::SetCurrentLanguage(VornToolKit::SupportedLanguages::English);
    }

    // Fills the step list in order before any frame runs, leaving the caller time to add listeners
    // and set fields before the level starts. The objects own the components; the list only points
    // to them.
    LevelLoader& MakeLevel(int steps) {
        auto& root = Make("Level");
        auto& loader = root.AddComponent<LevelLoader>();
        for (int i = 0; i < steps; ++i) {
            auto& step = Make("Step" + std::to_string(i), &root.transform()).AddComponent<LevelStep>();
            loader.ListLevelStep.push_back(&step);
        }
        return loader;
    }
    static LevelStep& Step(LevelLoader& l, int i) { return *l.ListLevelStep[static_cast<std::size_t>(i)]; }
};

TEST_F(LevelLoaderTest, LastStepFiresCompletedAtOnceAndGameplayCompletedAfterTheWinDelay) {
    LevelLoader& level = MakeLevel(2);
    int completed = 0, gameplay = 0;
    level.actionCompleted.AddListener([&] { ++completed; });
    level.actionGamePlayCompleted.AddListener([&] { ++gameplay; });
    // Lets the level start before steps report to it.
    Frames(1);

    Step(level, 0).SetCompleted();
    EXPECT_EQ(level.countProgress, 1);
    EXPECT_FALSE(level.isCompleted);
    // A step reporting twice moves the progress twice but completes nothing by itself.
    Step(level, 0).SetCompleted();
    EXPECT_EQ(level.countProgress, 2);
    EXPECT_EQ(completed, 0);

    Step(level, 1).SetCompleted();
    EXPECT_TRUE(level.isCompleted);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(gameplay, 0);
    // Completion is reached once: later reports are ignored.
    Step(level, 1).SetCompleted();
    // Three and not four: the two reports of step 0 and the first of step 1 count, the last does
    // not.
    EXPECT_EQ(level.countProgress, 3);

    // A popup stopping time holds the delayed half back.
    engine::Time::SetTimeScale(0);
    Seconds(3);
    EXPECT_EQ(gameplay, 0);
    engine::Time::SetTimeScale(1);
    // 0.9 and then 1.1 seconds in total enclose a delay of about one second. The three seconds
    // spent at scale 0 add nothing to it.
    Seconds(0.9);
    EXPECT_EQ(gameplay, 0);
    Seconds(0.2);
    EXPECT_EQ(gameplay, 1);
    EXPECT_EQ(completed, 1);
}

TEST_F(LevelLoaderTest, WinIsOneWayAndRunsItsSequenceOnce) {
    LevelLoader& level = MakeLevel(1);
    Frames(1);
    level.ShowWin();
    EXPECT_TRUE(level.isWin);
    EXPECT_TRUE(level.isCompleted);
    EXPECT_FALSE(level.allowControll);
    // IsInvoking tells by name whether a delayed call is still waiting, which lets the test see
    // the schedule without the popup itself.
    EXPECT_TRUE(level.IsInvoking("DelayShowWin"));
    // Used as a marker: a second ShowWin that ran its body would set this back to false.
    level.allowControll = true;
    level.ShowWin();  // ignored: nothing is reset or rescheduled
    EXPECT_TRUE(level.allowControll);
    // After a win a loss is refused, so no lose call is scheduled.
    level.ShowLose();
    EXPECT_FALSE(level.IsInvoking("DelayShowLose"));
    Seconds(1.1);
    EXPECT_FALSE(level.IsInvoking("DelayShowWin"));
}

TEST_F(LevelLoaderTest, LoseLocksInputAndWaitsItsDelay) {
    LevelLoader& level = MakeLevel(1);
    Frames(1);
    level.ShowLose();
    EXPECT_FALSE(level.allowControll);
    EXPECT_FALSE(level.isWin);
    // 1.4 seconds is still too early and 1.6 is late enough, which encloses the delay of a loss.
    Seconds(1.4);
    EXPECT_TRUE(level.IsInvoking("DelayShowLose"));
    Seconds(0.2);
    EXPECT_FALSE(level.IsInvoking("DelayShowLose"));
}

TEST_F(LevelLoaderTest, EndingOrDisablingTheRootCancelsEveryPendingCall) {
    // Each pass builds its own level, as both ways of stopping leave the previous one unusable for
    // a second try.
    for (bool byDisable : {false, true}) {
        LevelLoader& level = MakeLevel(1);
        int gameplay = 0, disabled = 0;
        level.actionGamePlayCompleted.AddListener([&] { ++gameplay; });
        level.actionDisable.AddListener([&] { ++disabled; });
        Frames(1);
        Step(level, 0).SetCompleted();
        level.ShowLose();
        if (byDisable)
            level.gameObject().SetActive(false);
        else
            level.ActionEnd();
        Seconds(3);
        EXPECT_EQ(gameplay, 0) << "byDisable " << byDisable;
        EXPECT_FALSE(level.IsInvoking("DelayShowLose")) << "byDisable " << byDisable;
        // actionDisable is raised by ActionEnd and not by deactivating the object, so the second
        // pass expects 0.
        EXPECT_EQ(disabled, byDisable ? 0 : 1);
        engine::Destroy(&level.gameObject());
        // Gives the engine a frame to remove the level while the counters its listeners refer to
        // still exist.
        Frames(1);
    }
}

TEST_F(LevelLoaderTest, ActionLoseRunsTheFirstUnfinishedStepOnly) {
    LevelLoader& level = MakeLevel(3);
    std::vector<int> fired;
    // The index is captured by value because the loop variable is gone when the listener runs.
    for (int i = 0; i < 3; ++i) Step(level, i).actionStepLose.AddListener([&fired, i] { fired.push_back(i); });
    Frames(1);
    // Setting the flag directly skips SetCompleted, so the level's progress does not move and only
    // the search for an unfinished step is tested.
    Step(level, 0).isCompleted = true;
    level.ShowActionLose();
    EXPECT_EQ(fired, std::vector<int>{1});
    EXPECT_FALSE(level.allowControll);
    for (int i = 0; i < 3; ++i) Step(level, i).isCompleted = true;
    // With no unfinished step left nothing fires, so the list still holds just the earlier 1.
    level.ShowActionLose();
    EXPECT_EQ(fired, std::vector<int>{1});
}

TEST_F(LevelLoaderTest, FailTextFallsBackToTheDefaultReason) {
    LevelLoader& level = MakeLevel(0);
    // This word is the default reason: it is used until SetReasonLose names another, and calling
    // that without an argument returns to it.
    level.WordOutroLose = WordIDs::IDTimeUp;
    Frames(1);
    const std::string prefix = "<color=#EC0000>" + API::GetText(WordIDs::IDReasonLosing) + "</color> ";
    EXPECT_EQ(level.GetTextOuttroFail(), prefix + API::GetText(WordIDs::IDTimeUp));
    level.SetReasonLose(WordIDs::IDHintCompleted);
    EXPECT_EQ(level.GetTextOuttroFail(), prefix + API::GetText(WordIDs::IDHintCompleted));
    level.SetReasonLose();
    EXPECT_EQ(level.reasonFailed, WordIDs::IDTimeUp);
    EXPECT_EQ(level.GetTextOuttroWin(), "");
    level.WordOutroWin = WordIDs::IDTimeUp;
    EXPECT_EQ(level.GetTextOuttroWin(), "Time's up!");
}

TEST_F(LevelLoaderTest, HintTexts) {
    LevelLoader& level = MakeLevel(3);
    const WordIDs hints[] = {WordIDs::IDTimeUp, WordIDs::IDReasonLosing, WordIDs::IDHintCompleted};
    for (int i = 0; i < 3; ++i) Step(level, i).hintID = hints[i];
    Frames(1);
    const std::string done = " <color=#007138>(Done)</color>";

    EXPECT_EQ(level.GetHintText(), "Time's up!");
    Step(level, 0).isCompleted = true;
    // The first step is done, so the hint moves to the next unfinished one.
    EXPECT_EQ(level.GetHintText(), "Oops!");
    EXPECT_EQ(level.GetAllHintText(), "1 . Time's up!" + done + "\n2 . Oops!\n3 . (Done)\n");

    // Following the dialogue's step: the third hint even though the second is open.
    level.isHintFollowStep = true;
    // The index counts from 0, so 2 picks the third step.
    level.currentIndexStep = 2;
    EXPECT_EQ(level.GetHintText(), "(Done)");
    level.currentIndexStep = 7;  // outside the list: no hint rather than a crash
    EXPECT_EQ(level.GetHintText(), "");

    level.isHintFollowStep = false;
    for (int i = 0; i < 3; ++i) Step(level, i).isCompleted = true;
    EXPECT_EQ(level.GetHintText(), "");
}

TEST_F(LevelLoaderTest, LevelWithoutStepsCountsAsCompleted) {
    LevelLoader& level = MakeLevel(0);
    Frames(1);
    // Completion means that no step is unfinished, which holds for an empty list.
    EXPECT_TRUE(level.IsLevelCompleted());
    EXPECT_EQ(level.GetHintText(), "");
    EXPECT_EQ(level.GetAllHintText(), "");
    EXPECT_TRUE(level.IsHintText());
    level.hintType = HintType::Image;
    EXPECT_TRUE(level.IsHintImage());
}

TEST_F(LevelLoaderTest, CheckingControllerFiresOnceAfterItsCountAndDelay) {
    auto& holder = Make("Checker");
    auto& checker = holder.AddComponent<LevelCheckingController>();
    // The length of this list sets the target, two here. CheckWin takes no argument, so the number
    // of calls matters and not which object they concern.
    checker.listSceneObject = {&Make("A"), &Make("B")};
    int fired = 0;
    checker.actionCompleted.AddListener([&] { ++fired; });
    Frames(1);
    checker.CheckWin();
    EXPECT_FALSE(checker.isCompleted);
    checker.CheckWin();
    EXPECT_TRUE(checker.isCompleted);
    checker.CheckWin();
    // The third call is ignored once complete, so the count stays at 2 and the delayed event is
    // not scheduled again.
    EXPECT_EQ(checker.count, 2);
    // 1.9 and then 2.1 seconds enclose a delay of about two seconds.
    Seconds(1.9);
    EXPECT_EQ(fired, 0);
    Seconds(0.2);
    EXPECT_EQ(fired, 1);
}

}  // namespace
