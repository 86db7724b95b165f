// Rewarded-video credits turned into hints, and the hint popup's costs.
#include <string>

#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/popups/PopupHint.h"
#include "game/popups/PopupIngame.h"
#include "game/popups/PopupReward.h"
#include "game/shell/LevelLoader.h"
#include "game/shell/LevelStep.h"
#include "game/shell/UserData.h"
#include "tests/support/HeadlessFixture.h"

using game::UserData;

namespace {

// Follows hints from both sides: earned in the reward popup from watched videos, and spent in the
// hint popup. The shared base sets fresh preferences and a running clock, and one derived fixture
// wires each popup. Tests store the amounts in UserData first, then activate the popup so that it
// reads them, press a button through its method, and check the amounts, widgets and level counters
// again. The stored hint count is what connects the popups and the bar's badge.
class PopupTestBase : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Time::SetTimeScale(1);
    }
    void TearDown() override {
        // The hint popup holds the time scale at 0 while open, and a test may end without closing
        // it.
        engine::Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }
    // Adds the RectTransform before the widget itself and returns the widget; the scene keeps
    // ownership.
    template <class T>
    T& UiChild(engine::GameObject& parent, const std::string& name) {
        auto& o = Make(name, &parent.transform());
        o.AddComponent<engine::ui::RectTransform>();
        return o.AddComponent<T>();
    }
};

// Wires a complete reward popup but leaves the amounts to each test.
class RewardTest : public PopupTestBase {
protected:
    // The popup is returned inactive, so a test can set the video and hint counts before
    // activation reads them.
    game::PopupReward& MakeReward() {
        auto& root = Make("Reward", nullptr, false);
        auto& p = root.AddComponent<game::PopupReward>();
        p.animationType = game::PopupAnimationType::none;
        p.txtRewardNow = &UiChild<engine::ui::Text>(root, "Now");
        p.txtRewardTitle = &UiChild<engine::ui::Text>(root, "Title");
        p.txtAmountHint = &UiChild<engine::ui::Text>(root, "Amount");
        p.sliderProgress = &UiChild<engine::ui::Image>(root, "Slider");
        p.btnClaim = &UiChild<engine::ui::Button>(root, "Claim");
        p.btnClose = &UiChild<engine::ui::Button>(root, "Close");
        p.hint = &Make("Flying", &root.transform(), false);
        p.TargetHint = &Make("Target", &root.transform());
        // Placing the target away from the origin gives the flying icon a distance to cover.
        p.TargetHint->transform().SetPosition({3, 4, 0});
        return p;
    }
};

TEST_F(RewardTest, ProgressAndClaimFollowTheWatchedVideos) {
    struct Case {
        int videos;
        float fill;
        bool claimable;
        // The spaces around the digit make the search match the number as a separate word in the
        // title.
        const char* remaining;  // in the title when not claimable
    } cases[] = {{0, 0.f, false, " 5 "}, {3, 0.6f, false, " 2 "}, {4, 0.8f, false, " 1 "}, {5, 1.f, true, ""}, {7, 1.4f, true, ""}};
    // The fill is videos / 5 and the title names 5 - videos: 3 videos give 0.6 and 2 to go. Seven
    // give 1.4, so the value is passed on without being capped at 1.
    auto& p = MakeReward();
    for (auto c : cases) {
        SCOPED_TRACE(c.videos);
        UserData::AmountRewardVideo(c.videos);
        // The same popup serves all cases; it picks up the new count on activation, which is why
        // each round ends by switching it off.
        p.gameObject().SetActive(true);
        EXPECT_NEAR(p.sliderProgress->fillAmount, c.fill, 1e-5);
        EXPECT_EQ(p.btnClaim->interactable, c.claimable);
        EXPECT_EQ(p.txtRewardNow->gameObject().activeSelf(), c.claimable);
        EXPECT_EQ(p.txtRewardTitle->gameObject().activeSelf(), !c.claimable);
        if (!c.claimable) {
            EXPECT_NE(p.txtRewardTitle->text.find(c.remaining), std::string::npos) << p.txtRewardTitle->text;
        }
        p.gameObject().SetActive(false);
    }
}

TEST_F(RewardTest, AClaimGivesOneHintResetsTheCountAndLocksTheButtonsWhileFlying) {
    auto& p = MakeReward();
    UserData::AmountRewardVideo(7);
    UserData::Hint(2);
    p.gameObject().SetActive(true);
    EXPECT_EQ(p.txtAmountHint->text, "x2");
    // The claim only starts the flight. Both buttons are locked until it ends, so a second claim
    // cannot start on the same videos.
    p.Claim();
    EXPECT_FALSE(p.btnClaim->interactable);
    EXPECT_FALSE(p.btnClose->interactable);
    EXPECT_TRUE(p.hint->activeSelf());
    EXPECT_EQ(UserData::Hint(), 2) << "the hint lands when the icon arrives";
    // By 0.4 seconds the icon has arrived and is hidden; only now do the hint count and its label
    // go from 2 to 3.
    Seconds(0.4);
    EXPECT_FALSE(p.hint->activeSelf());
    EXPECT_EQ(UserData::Hint(), 3);
    EXPECT_EQ(UserData::AmountRewardVideo(), 0) << "videos beyond five are not carried over";
    EXPECT_TRUE(p.btnClose->interactable);
    // Close is usable again, but claim stays locked because the count is back at 0, below the five
    // needed.
    EXPECT_FALSE(p.btnClaim->interactable);
    EXPECT_EQ(p.txtAmountHint->text, "x3");
}

// Puts a level, an in-game bar and a hint popup in one scene, since using a prompt touches all
// three.
class HintTest : public PopupTestBase {
protected:
    void SetUp() override {
        // The base runs first, so preferences and time scale are fresh before the bar is
        // activated.
        PopupTestBase::SetUp();
        auto& level = Make("Level");
        root = &level.AddComponent<game::LevelLoader>();
        auto& barObject = Make("Bar", nullptr, false);
        bar = &barObject.AddComponent<game::PopupIngame>();
        // The count gets a parent of its own because the bar shows and hides the whole badge, not
        // just the text.
        bar->txtHint = &UiChild<engine::ui::Text>(Make("Badge", &barObject.transform()), "Count");
        barObject.SetActive(true);
        auto& popupObject = Make("Hint", nullptr, false);
        hint = &popupObject.AddComponent<game::PopupHint>();
        hint->animationType = game::PopupAnimationType::none;
        hint->txtHint = &UiChild<engine::ui::Text>(popupObject, "Count");
        hint->txtLevelHint = &UiChild<engine::ui::Text>(popupObject, "HintText");
        hint->objAdsViewPrompts = &Make("AdMark", &popupObject.transform());
        hint->contentButtons = &Make("Buttons", &popupObject.transform());
        hint->contentHint = &Make("Reveal", &popupObject.transform());
        hint->contentHintText = &Make("RevealText", &popupObject.transform());
    }
    game::LevelLoader* root = nullptr;
    game::PopupIngame* bar = nullptr;
    game::PopupHint* hint = nullptr;
};

TEST_F(HintTest, APromptSpendsTheLastHintAndTheAdvertMarkerShowsNextTime) {
    UserData::Hint(1);
    // The bar was activated in SetUp, before the count was set to 1, so its badge has to be
    // refreshed by hand.
    bar->CheckViewHint();
    hint->gameObject().SetActive(true);
    EXPECT_EQ(engine::Time::timeScale(), 0) << "the level pauses under the hint popup";
    // One hint is still available, so the popup does not ask for an advert.
    EXPECT_FALSE(hint->objAdsViewPrompts->activeSelf());
    // With a hint in stock the prompt is paid for at once: the count drops to 0 and both popup and
    // badge follow without being reopened.
    hint->OnViewPromptsClick();
    EXPECT_EQ(UserData::Hint(), 0);
    EXPECT_EQ(hint->txtHint->text, "x0");
    EXPECT_FALSE(bar->txtHint->transform().parent()->gameObject().activeSelf()) << "badge hidden at 0";
    EXPECT_TRUE(hint->contentHint->activeSelf());
    EXPECT_TRUE(hint->contentHintText->activeSelf());
    EXPECT_FALSE(hint->contentButtons->activeSelf());
    EXPECT_EQ(root->checkRewardInLevel.prompts_click, 1);
    EXPECT_EQ(root->checkRewardInLevel.prompts_done, 1);
    hint->gameObject().SetActive(false);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Reopening reads the stock again: at 0 the advert marker appears, and the buttons replace the
    // revealed hint of the last visit.
    hint->gameObject().SetActive(true);
    EXPECT_TRUE(hint->objAdsViewPrompts->activeSelf());
    EXPECT_TRUE(hint->contentButtons->activeSelf());
}

TEST_F(HintTest, WithoutHintsOrAnEarnedAdvertNothingIsRevealedOrSpent) {
    UserData::Hint(0);
    hint->gameObject().SetActive(true);
    hint->OnViewPromptsClick();
    hint->OnViewAnswersClick();  // the answer always costs an advert, never a hint
    EXPECT_EQ(UserData::Hint(), 0);
    EXPECT_FALSE(hint->contentHint->activeSelf());
    // A press is counted as a click even when nothing was paid; the done counters move only when
    // something is revealed.
    EXPECT_EQ(root->checkRewardInLevel.prompts_click, 1);
    EXPECT_EQ(root->checkRewardInLevel.prompts_done, 0);
    EXPECT_EQ(root->checkRewardInLevel.answer_click, 1);
    EXPECT_EQ(root->checkRewardInLevel.answer_done, 0);
}

}  // namespace
