// The animated popup base: the seven ways in and out, timed closing, the show delay, the level's
// input switch and the open/close reports to the session controller.
#include "game/popups/AnimationPopup.h"

#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelLoader.h"
#include "tests/support/HeadlessFixture.h"

using game::AnimationPopup;
using game::PopupAnimationType;

namespace {

// Gives each test a canvas to hang popups on and two records, starts and completions, in which
// true stands for a show and false for a hide. All popups made here write to the same records, so
// their entries mix in call order.
class AnimationPopupTest : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        // The width matters beyond layout: the sideways popups derive their hidden positions from
        // these 1080 pixels.
        engine::Screen::Set(1080, 2400, 480);
        engine::Time::SetTimeScale(1);
        auto& canvasObject = Make("Canvas");
        canvasObject.AddComponent<engine::ui::RectTransform>();
        canvasObject.AddComponent<engine::ui::Canvas>();
        canvas = &canvasObject;
    }
    void TearDown() override {
        // Several tests pause the game, and the static time scale would stay at 0 for later tests
        // if one of them stopped halfway.
        engine::Time::SetTimeScale(1);
        HeadlessTest::TearDown();
    }

    // A switched-off popup with a background and a content panel at anchored (0, 40).
    AnimationPopup& MakePopup(PopupAnimationType type) {
        // The root starts inactive because activating it begins the show. The type, the
        // background, the content and the callbacks must be set by then.
        auto& root = Make("Popup", &canvas->transform(), false);
        root.AddComponent<engine::ui::RectTransform>();
        auto& bg = Make("Background", &root.transform());
        bg.AddComponent<engine::ui::RectTransform>();
        auto& image = bg.AddComponent<engine::ui::Image>();
        auto& content = Make("Content", &root.transform());
        auto& rect = content.AddComponent<engine::ui::RectTransform>();
        // A rest place other than zero lets the tests tell a panel that returned to its own
        // position from one that was simply put at the origin.
        rect.anchoredPosition = {0, 40};
        auto& popup = root.AddComponent<AnimationPopup>();
        popup.animationType = type;
        popup.background = &image;
        popup.content = &rect;
        popup.onAnimationStart = [this](bool show) { starts.push_back(show); };
        popup.onCompleted = [this](bool show) { completions.push_back(show); };
        return popup;
    }
    engine::ui::RectTransform& Content(AnimationPopup& p) { return *p.content; }
    float BackgroundAlpha(AnimationPopup& p) { return p.background->color.a; }

    engine::GameObject* canvas = nullptr;
    std::vector<bool> starts, completions;
};

TEST_F(AnimationPopupTest, EveryWayInEndsOpenAndEveryWayOutEndsClosed) {
    const PopupAnimationType types[] = {PopupAnimationType::scale,    PopupAnimationType::scaleX,
                                        PopupAnimationType::moveLeft, PopupAnimationType::moveRight,
                                        PopupAnimationType::moveDown, PopupAnimationType::moveUp,
                                        PopupAnimationType::none};
    for (auto type : types) {
        SCOPED_TRACE(engine::EnumToString(type));
        // The records are shared, so leftovers from the previous type would spoil the exact
        // comparisons at the end of the pass.
        starts.clear();
        completions.clear();
        auto& popup = MakePopup(type);
        popup.gameObject().SetActive(true);
        Frames(2);
        // The none type has no motion to catch halfway, so it is left out here and in the two
        // background checks.
        if (type != PopupAnimationType::none) {
            EXPECT_FALSE(popup.isAnimationCompleted) << "still moving after two frames";
            // Half-way: off its rest place (or size), the background partly dark.
            const bool atRest = Content(popup).GetAnchoredPosition() == engine::Vec2{0, 40} &&
                                Content(popup).transform().localScale() == engine::Vec3::one();
            // Moving types shift the panel and scaling types resize it, so being off in either
            // respect is enough.
            EXPECT_FALSE(atRest);
        }
        Seconds(0.4);
        EXPECT_TRUE(popup.isAnimationCompleted);
        EXPECT_EQ(Content(popup).GetAnchoredPosition().x, 0);
        EXPECT_NEAR(Content(popup).GetAnchoredPosition().y, 40, 1e-3);
        EXPECT_EQ(Content(popup).transform().localScale(), engine::Vec3::one());
        if (type != PopupAnimationType::none) {
            EXPECT_NEAR(BackgroundAlpha(popup), 0.9f, 1e-4);
        }

        popup.OnHide();
        Seconds(0.4);
        EXPECT_FALSE(popup.gameObject().activeSelf());
        // The flag is true after a hide as well, so it says that no animation is running, not that
        // the popup is open.
        EXPECT_TRUE(popup.isAnimationCompleted);
        if (type != PopupAnimationType::none) {
            EXPECT_NEAR(BackgroundAlpha(popup), 0, 1e-4);
        }
        // Comparing whole lists also catches a callback that fires twice or in the wrong order.
        EXPECT_EQ(starts, (std::vector<bool>{true, false}));
        EXPECT_EQ(completions, (std::vector<bool>{true, false}));
        engine::Destroy(&popup.gameObject());
        Frames(1);
    }
}

TEST_F(AnimationPopupTest, HorizontalWaysLeaveOnTheirOwnSide) {
    auto& left = MakePopup(PopupAnimationType::moveLeft);
    auto& right = MakePopup(PopupAnimationType::moveRight);
    for (auto* p : {&left, &right}) {
        p->gameObject().SetActive(true);
        // The opening has to finish first, since a close requested during it is dropped.
        Seconds(0.4);
        p->OnHide();
        // Three frames leave the panels partway out, so the checks below look at the side and not
        // at an exact position.
        Frames(3);
    }
    EXPECT_LT(Content(left).GetAnchoredPosition().x, 0);
    EXPECT_GT(Content(right).GetAnchoredPosition().x, 0);
    // The hidden place lies two screen widths away: -2160 for the left popup and 2160 for the
    // right one.
    EXPECT_FLOAT_EQ(left.hidePositionX, -2 * 1080.f);
    EXPECT_FLOAT_EQ(right.hidePositionX, 2 * 1080.f);
}

TEST_F(AnimationPopupTest, ShowDurationClosesOnRealTimeEvenWhilePaused) {
    auto& popup = MakePopup(PopupAnimationType::scale);
    popup.showDuration = 3;
    popup.gameObject().SetActive(true);
    // Game time stands still from here on, while the waits keep advancing real time. The popup is
    // still open at 2.9 s and gone at 3.4 s, after the hide has ended at about 3.3 s.
    engine::Time::SetTimeScale(0);
    Seconds(2.9);
    EXPECT_TRUE(popup.gameObject().activeSelf());
    Seconds(0.5);  // the hide starts at 3 s and takes 0.3 s
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

TEST_F(AnimationPopupTest, ASecondCloseWhileClosingIsDropped) {
    auto& popup = MakePopup(PopupAnimationType::moveDown);
    popup.gameObject().SetActive(true);
    popup.OnHide();  // while opening: dropped
    Seconds(0.4);
    // Still open after 0.4 s, so the early request was discarded and not saved until the opening
    // had finished.
    EXPECT_TRUE(popup.gameObject().activeSelf());
    popup.OnHide();
    Frames(1);
    popup.OnHide();
    Seconds(0.4);
    EXPECT_FALSE(popup.gameObject().activeSelf());
    // A single false entry shows that the repeated close did not start a second hide.
    EXPECT_EQ(starts, (std::vector<bool>{true, false}));
}

TEST_F(AnimationPopupTest, DelayAppliesToTheFirstOpeningOnlyWhenAskedTo) {
    auto& popup = MakePopup(PopupAnimationType::scale);
    popup.showDelay = 1;
    popup.delayInitOnly = true;
    popup.gameObject().SetActive(true);
    Seconds(0.5);
    // During the delay the popup is active but invisible: the panel has no size, the background is
    // clear and the start has not been reported.
    EXPECT_EQ(Content(popup).transform().localScale(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(BackgroundAlpha(popup), 0);
    EXPECT_TRUE(starts.empty());
    // At 1.5 s in total, the 1 s delay and the opening animation are both over.
    Seconds(1);
    EXPECT_EQ(Content(popup).transform().localScale(), engine::Vec3::one());
    popup.gameObject().SetActive(false);
    starts.clear();
    popup.gameObject().SetActive(true);
    // No frame has run since the activation, so the start must be reported within SetActive,
    // without the 1 s delay.
    EXPECT_EQ(starts, (std::vector<bool>{true})) << "second opening shows at once";
}

TEST_F(AnimationPopupTest, CompletedCallbackWaitsHalfASecondOfGameTimeAfterAShow) {
    auto& popup = MakePopup(PopupAnimationType::scale);
    std::vector<bool> after;
    popup.onAnimationCompleted = [&](bool show) { after.push_back(show); };
    engine::Time::SetTimeScale(0);
    popup.gameObject().SetActive(true);
    Seconds(2);
    EXPECT_TRUE(after.empty()) << "the delayed call waits while the game is paused";
    engine::Time::SetTimeScale(1);
    // Enough for the half-second wait but not for an opening as well, so the opening animation
    // must have finished during the pause.
    Seconds(0.6);
    EXPECT_EQ(after, (std::vector<bool>{true}));
    popup.OnHide();
    // The hide takes 0.3 s and its callback is in by 0.4 s, so the extra half second does not
    // apply to closing.
    Seconds(0.4);
    EXPECT_EQ(after, (std::vector<bool>{true, false}));
}

TEST_F(AnimationPopupTest, LevelInputComesBackOnlyIfItWasOnWhenThePopupOpened) {
    auto& level = Make("Level");
    auto& root = level.AddComponent<game::LevelLoader>();
    auto& popup = MakePopup(PopupAnimationType::none);
    struct Case {
        bool before;
        bool after;
    } cases[] = {{true, true}, {false, false}};
    // One popup serves both cases, so it must note the input state anew at each opening. A value
    // kept from the first case would wrongly switch input on in the second.
    for (auto c : cases) {
        root.allowControll = c.before;
        popup.gameObject().SetActive(true);
        EXPECT_FALSE(root.allowControll);
        popup.OnHide();
        Frames(1);
        EXPECT_EQ(root.allowControll, c.after);
    }
}

TEST_F(AnimationPopupTest, OpeningAndClosingAreReportedUnlessTheSwitchIsOff) {
    auto& sessionObject = Make("Session");
    // The session must exist before the popups open, since it receives their reports.
    auto& session = sessionObject.AddComponent<game::GameController>();
    int shown = 0, closed = 0;
    session.actionShowPopup.Add([&] { ++shown; });
    session.actionClosePopup.Add([&] { ++closed; });
    auto& reported = MakePopup(PopupAnimationType::none);
    auto& quiet = MakePopup(PopupAnimationType::none);
    quiet.allowInvokePopup = false;
    for (auto* p : {&reported, &quiet}) {
        p->gameObject().SetActive(true);
        // The popup is switched off directly, without OnHide, and the closing is still reported.
        p->gameObject().SetActive(false);
    }
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(closed, 1);
}

TEST_F(AnimationPopupTest, WithoutAPanelAScalePopupCompletesAtOnce) {
    auto& popup = MakePopup(PopupAnimationType::scale);
    engine::Destroy(&popup.content->gameObject());
    // One frame lets the panel's destruction take effect before the popup opens.
    Frames(1);
    popup.gameObject().SetActive(true);
    // No time is stepped between the activation and these checks, so with no panel to scale the
    // show completes inside SetActive. The hide below likewise ends within OnHide.
    EXPECT_TRUE(popup.isAnimationCompleted);
    EXPECT_EQ(completions, (std::vector<bool>{true}));
    popup.OnHide();
    EXPECT_FALSE(popup.gameObject().activeSelf());
}

}  // namespace
