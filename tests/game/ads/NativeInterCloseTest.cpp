/*
 * Drives NativeInterClose over a small object tree built by hand, stepping simulated time and
 * watching which objects become active. The countdown text appears one second after the root is
 * activated, the value drops by 0.02 a frame, and at zero the text gives way to the close button's
 * group. Pausing freezes the remaining value.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ads/NativeInterClose.h"
#include "tests/support/HeadlessFixture.h"

namespace vorn::testing {
namespace {

class NativeInterCloseTest : public HeadlessTest {
  protected:
    // The root stays inactive until a test activates it, so the component starts with its
    // references and countdown already set. It is handed only the button; the tests watch the
    // button's parent, CloseGroup.
    game::NativeInterClose& Build(float countdown) {
        auto& root = Make("NativeInter", nullptr, false);
        countDownObj_ = &Make("CountDown", &root.transform(), false);
        text_ = &Make("Text", &countDownObj_->transform()).AddComponent<engine::ui::Text>();
        info_ = &Make("Info", &root.transform(), false);
        closeGroup_ = &Make("CloseGroup", &root.transform(), false);
        auto& button = Make("BtnClose", &closeGroup_->transform()).AddComponent<engine::ui::Button>();
        auto& close = root.AddComponent<game::NativeInterClose>();
        close.countDownText = text_;
        close.countDownObj = countDownObj_;
        close.groupInfor = info_;
        close.btnClose = &button;
        close._countdown = countdown;
        return close;
    }
    engine::GameObject *countDownObj_ = nullptr, *info_ = nullptr, *closeGroup_ = nullptr;
    engine::ui::Text* text_ = nullptr;
};

TEST_F(NativeInterCloseTest, AFiveSecondCountdownRunsTwoHundredFiftyFramesAfterASecond) {
    auto& close = Build(5);
    close.gameObject().SetActive(true);
    Seconds(0.9);
    EXPECT_FALSE(countDownObj_->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(countDownObj_->activeSelf());
    int frames = 0;
    while (!closeGroup_->activeSelf() && frames < 400) {
        Frames(1);
        ++frames;
        if (close._countdown <= 3.0f && close._countdown > 2.96f) {
            EXPECT_TRUE(info_->activeSelf());
        }
    }
    // 5 / 0.02 is 250 frames, and about six of them have already run in the 0.1 s by which the
    // waits above pass one second.
    EXPECT_NEAR(frames, 250 - 6, 8) << "0.02 per frame, not per second";
    EXPECT_FALSE(countDownObj_->activeSelf());
    EXPECT_TRUE(close.stopCountdown);
    EXPECT_EQ(text_->text, "0");
}

TEST_F(NativeInterCloseTest, PausedCountdownHoldsAndALaterShowingOffersTheButtonAfterASecond) {
    auto& close = Build(1);
    close.gameObject().SetActive(true);
    Seconds(1.05);
    close.Pause();
    const float held = close._countdown;
    Frames(30);
    EXPECT_FLOAT_EQ(close._countdown, held);
    close.UnPause();
    Seconds(1.5);
    EXPECT_TRUE(closeGroup_->activeSelf());
    // Shown again: the countdown is spent, so the button comes back a second after opening.
    close.gameObject().SetActive(false);
    // Hiding the root leaves the child's own flag set, so it is cleared by hand; otherwise the
    // check after 0.9 s would see the old state.
    closeGroup_->SetActive(false);
    close.gameObject().SetActive(true);
    Seconds(0.9);
    EXPECT_FALSE(closeGroup_->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(closeGroup_->activeSelf());
}

}  // namespace
}  // namespace vorn::testing
