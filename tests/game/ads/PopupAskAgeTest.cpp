#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/PopupAskAge.h"
#include "tests/support/HeadlessFixture.h"

namespace vorn::testing {
namespace {

class PopupAskAgeTest : public HeadlessTest {};

TEST_F(PopupAskAgeTest, ContinueShowsOnlyOnceAnAgeIsChosenAndThePolicyAccepted) {
    auto& root = Make("PopupAskAge", nullptr, false);
    auto& popup = root.AddComponent<game::PopupAskAge>();
    auto& over = Make("BtnOver", &root.transform()).AddComponent<engine::ui::Button>();
    auto& under = Make("BtnUnder", &root.transform()).AddComponent<engine::ui::Button>();
    auto& next = Make("BtnContinue", &root.transform()).AddComponent<engine::ui::Button>();
    auto& toggle = Make("Policy", &root.transform()).AddComponent<engine::ui::Toggle>();
    toggle.isOn = false;
    popup.btnOver = &over;
    popup.btnUnder = &under;
    popup.btnContinue = &next;
    popup.acceptPolicyToggle = &toggle;
    root.SetActive(true);
    Frames(1);
    EXPECT_FALSE(next.gameObject().activeSelf());
    over.onClick.Invoke();
    EXPECT_FALSE(next.gameObject().activeSelf()) << "the policy is not accepted yet";
    toggle.isOn = true;
    toggle.onValueChanged.Invoke(true);
    EXPECT_TRUE(next.gameObject().activeSelf());
    next.onClick.Invoke();
    EXPECT_FALSE(root.activeSelf());
}

}  // namespace
}  // namespace vorn::testing
