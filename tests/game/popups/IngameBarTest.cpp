// The in-game bar's countdown, progress label, button positions and its end sequences.
#include <string>

#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/PopupMoreTime.h"
#include "game/popups/PopupWin.h"
#include "game/shell/GameData.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/MainController.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"

using game::UserData;

namespace {

// Exercises the in-game bar together with the more-time and win popups it opens, using two levels
// of 180 and 60 seconds. Each test chooses the level or settings first and then activates the bar,
// because activation is when the bar takes its starting time, labels and button positions. After
// that the tests advance simulated seconds or call a method, and read the widgets, the level's
// counters and the stored player state. The LevelLoader in the scene is shared: the popups record
// the outcome on it. The global time scale is the pause switch, so it is set to 1 before and after
// each test.
class IngameBarTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Time::SetTimeScale(1);
        game::GameData data;
        // The third value is the level's time limit in seconds; level 1 is the one selected when a
        // test chooses nothing.
        data.LevelDatas = {{"", "Level1", 180}, {"", "Level2", 60}};
        data.GetDefaultLevelConfig();
        data.inter_endgame_type = game::InterEndGameType::None;
        // The data is moved into the global store, so every change to it has to come before this
        // call.
        game::GameData::Reset(std::move(data));
        auto& level = Make("Level");
        root = &level.AddComponent<game::LevelLoader>();
        // Inactive until its widgets are wired, since activation writes to the timer and progress
        // widgets at once.
        auto& barObject = Make("Bar", nullptr, false);
        bar = &barObject.AddComponent<game::PopupIngame>();
        bar->textTimer = &Ui<engine::ui::Text>(barObject, "Timer");
        bar->txtLevelProgress = &Ui<engine::ui::Text>(barObject, "Progress");
        bar->imageProcess = &Ui<engine::ui::Image>(barObject, "TimerFill");
        bar->levelProgressFill = &Ui<engine::ui::Image>(barObject, "ProgressFill");
        bar->mainButtons = &Make("Buttons", &barObject.transform());
        auto& moreObject = Make("MoreTime", nullptr, false);
        more = &moreObject.AddComponent<game::PopupMoreTime>();
        more->animationType = game::PopupAnimationType::none;
        bar->popupMoreTime = more;
    }
    void TearDown() override {
        // A countdown that reaches zero leaves the scale at 0, and a failed check could end the
        // test before it is restored.
        engine::Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }
    // Creates a child with a RectTransform and then the wanted widget, in that order. The
    // reference points into the scene, so the caller does not own it.
    template <class T>
    T& Ui(engine::GameObject& parent, const std::string& name) {
        auto& o = Make(name, &parent.transform());
        o.AddComponent<engine::ui::RectTransform>();
        return o.AddComponent<T>();
    }
    game::LevelLoader* root = nullptr;
    game::PopupIngame* bar = nullptr;
    game::PopupMoreTime* more = nullptr;
};

TEST_F(IngameBarTest, CountdownTicksOnGameTimeAndOpensMoreTimeAtZero) {
    // Selecting level 2 after activation would be too late: the timer already reads 60 right after
    // the bar is switched on.
    UserData::SelectedLevel(2);  // 60 seconds
    bar->gameObject().SetActive(true);
    EXPECT_EQ(bar->textTimer->text, "60");
    // A hair over one second gives exactly one tick, so 59 of 60 remain and the fill is 59 / 60,
    // about 0.983.
    Seconds(1.01);
    EXPECT_EQ(bar->textTimer->text, "59");
    EXPECT_NEAR(bar->imageProcess->fillAmount, 59.f / 60, 1e-5);
    engine::Time::SetTimeScale(0);
    // Five seconds pass at scale 0 without a tick, so the count stays at 59.
    Seconds(5);
    EXPECT_EQ(bar->timeCount, 59) << "paused with the game";
    engine::Time::SetTimeScale(1);
    // With 59 ticks left, 59.5 seconds run the count down to 0, with half a second to spare for
    // the popup to open.
    Seconds(59.5);
    EXPECT_EQ(bar->timeCount, 0);
    EXPECT_TRUE(more->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 0);
    // The level counts how often the offer was shown and how often it was refused, one each in
    // this run.
    EXPECT_EQ(root->checkRewardInLevel.save_me_show, 1);
    // Giving up does three things: it stores the reason on the level, closes the popup and lets
    // time run again.
    more->GiveUpClick();
    EXPECT_EQ(root->reasonFailed, VornToolKit::WordIDs::IDTimeUp);
    EXPECT_EQ(root->checkRewardInLevel.give_up_click, 1);
    EXPECT_FALSE(more->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(IngameBarTest, NoCountdownWithoutTheTimeLimit) {
    // The limit is switched off before activation. The count is still loaded with level 1's 180
    // seconds, but it neither ticks nor appears in the label.
    UserData::LevelLimitTime(false);
    bar->gameObject().SetActive(true);
    Seconds(3);
    EXPECT_EQ(bar->timeCount, 180);
    EXPECT_TRUE(bar->textTimer->text.empty());
}

TEST_F(IngameBarTest, ProgressLabelAndFill) {
    bar->gameObject().SetActive(true);
    EXPECT_EQ(bar->txtLevelProgress->text, "0/0") << "a level without steps";
    // Dividing 0 steps by 0 would give a NaN fill, so a level without steps must come out as a
    // plain 0.
    EXPECT_EQ(bar->levelProgressFill->fillAmount, 0);
    bar->UpdateLevelProgressView(2, 3);
    EXPECT_EQ(bar->txtLevelProgress->text, "2/3");
    EXPECT_NEAR(bar->levelProgressFill->fillAmount, 2.f / 3, 1e-5);
}

TEST_F(IngameBarTest, MoreTimeClosesItselfWhenTheLevelIsAlreadyWon) {
    // The win is set before the popup is activated, so the popup closes during activation: time is
    // not left paused and the offer is not counted as shown.
    root->isWin = true;
    more->gameObject().SetActive(true);
    EXPECT_FALSE(more->gameObject().activeSelf());
    EXPECT_EQ(engine::Time::timeScale(), 1);
    EXPECT_EQ(root->checkRewardInLevel.save_me_show, 0);
}

TEST_F(IngameBarTest, HintAndSkipButtonsSitLowerOnSquareScreens) {
    auto& mainObject = Make("Main");
    auto& main = mainObject.AddComponent<game::MainController>();
    // Each case pairs the controller's integer aspectRatio with the height expected for the hint
    // button: 220 for 1 and 260 for 2.
    struct Case {
        int aspect;
        float y;
    } cases[] = {{1, 220}, {2, 260}};
    for (auto c : cases) {
        main.aspectRatio = c.aspect;
        // The position is applied on activation, so each case sets the aspect first and then
        // switches on a fresh bar.
        auto& o = Make("Bar2", nullptr, false);
        auto& b = o.AddComponent<game::PopupIngame>();
        auto& hint = Make("Hint", &o.transform());
        b.btnHintRect = &hint.AddComponent<engine::ui::RectTransform>();
        // The x of -130 must survive while y changes from 0 to the case's value, which shows that
        // only the height is adjusted.
        b.btnHintRect->anchoredPosition = {-130, 0};
        o.SetActive(true);
        EXPECT_EQ(b.btnHintRect->GetAnchoredPosition(), (engine::Vec2{-130, c.y}));
    }
}

TEST_F(IngameBarTest, WinSequenceHoldsTheTickThenAdvancesAndOpensTheWinPopup) {
    UserData::SelectedLevel(2);
    auto& winObject = Make("Win", nullptr, false);
    bar->popupWin = &winObject.AddComponent<game::PopupWin>();
    auto& tick = Ui<engine::ui::Image>(bar->gameObject(), "Tick");
    // The tick starts off so that seeing it active afterwards can only come from ShowPopupWin.
    tick.gameObject().SetActive(false);
    bar->objTickCompleted = &tick;
    bar->gameObject().SetActive(true);
    // Control and the main buttons go at once, while the level change and the win popup wait until
    // the tick has been held.
    bar->ShowPopupWin();
    EXPECT_FALSE(root->allowControll);
    EXPECT_FALSE(bar->mainButtons->activeSelf());
    EXPECT_TRUE(tick.gameObject().activeSelf());
    Seconds(1.4);
    EXPECT_EQ(tick.color.a, 1) << "grown in 0.5 s, then held";
    EXPECT_EQ(UserData::SelectedLevel(), 2);
    // Now 2.1 seconds after the win: the hold is over, the bar and tick are off and the win popup
    // is on.
    Seconds(0.7);
    EXPECT_TRUE(winObject.activeSelf());
    EXPECT_FALSE(bar->gameObject().activeSelf());
    EXPECT_FALSE(tick.gameObject().activeSelf());
    // Level 2 is named explicitly because the selection has already moved on by now.
    EXPECT_TRUE(UserData::GetLevelState(game::LevelState::LevelPlayedYet, 2));
    EXPECT_EQ(UserData::SelectedLevel(), 1) << "after the last level the next is level 1";
}

}  // namespace
