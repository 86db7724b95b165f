/*
 * Builds the age popup by hand and presses its buttons through their events. The continue button
 * appears once an age has been clicked and the policy toggle is on, and clicking it closes the
 * popup. The second test goes through this for both ages and checks that neither consent key is
 * written to PlayerPrefs.
 */
#include <gtest/gtest.h>

#include "engine/kv/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Toggle.h"
#include "game/ads/PopupAskAge.h"
#include "tests/support/HeadlessFixture.h"

namespace vorn::testing {
namespace {

class PopupAskAgeTest : public HeadlessTest {
  protected:
    // These pointers own nothing: they hold only until the root is destroyed, which takes the
    // buttons and the toggle with it.
    struct Gate {
        engine::GameObject* root;
        game::PopupAskAge* popup;
        engine::ui::Button *over, *under, *next;
        engine::ui::Toggle* toggle;
    };
    Gate MakeGate() {
        auto& root = Make("PopupAskAge", nullptr, false);
        auto& popup = root.AddComponent<game::PopupAskAge>();
        auto& over = Make("BtnOver", &root.transform()).AddComponent<engine::ui::Button>();
        auto& under = Make("BtnUnder", &root.transform()).AddComponent<engine::ui::Button>();
        auto& next = Make("BtnContinue", &root.transform()).AddComponent<engine::ui::Button>();
        auto& toggle = Make("Policy", &root.transform()).AddComponent<engine::ui::Toggle>();
        // The toggle is switched off and the references are assigned while the root is inactive,
        // so the popup opens with nothing accepted.
        toggle.isOn = false;
        popup.btnOver = &over;
        popup.btnUnder = &under;
        popup.btnContinue = &next;
        popup.acceptPolicyToggle = &toggle;
        root.SetActive(true);
        Frames(1);
        return {&root, &popup, &over, &under, &next, &toggle};
    }
};

TEST_F(PopupAskAgeTest, ContinueShowsOnlyOnceAnAgeIsChosenAndThePolicyAccepted) {
    Gate gate = MakeGate();
    EXPECT_FALSE(gate.next->gameObject().activeSelf());
    gate.over->onClick.Invoke();
    EXPECT_FALSE(gate.next->gameObject().activeSelf()) << "the policy is not accepted yet";
    gate.toggle->isOn = true;
    // Writing isOn directly is followed by raising the event by hand; the next test relies on
    // SetIsOn for both.
    gate.toggle->onValueChanged.Invoke(true);
    EXPECT_TRUE(gate.next->gameObject().activeSelf());
    gate.next->onClick.Invoke();
    EXPECT_FALSE(gate.root->activeSelf());
}

// The answer is not kept: neither age writes the consent answers, and both lead on the same way.
TEST_F(PopupAskAgeTest, EitherAgeContinuesAlikeAndNothingIsStored) {
    for (bool over : {true, false}) {
        engine::PlayerPrefs::Use(nullptr);
        // Cleared on each pass, so a key found below can only come from this popup.
        engine::PlayerPrefs::DeleteAll();
        Gate gate = MakeGate();
        (over ? gate.over : gate.under)->onClick.Invoke();
        gate.toggle->SetIsOn(true);
        ASSERT_TRUE(gate.next->gameObject().activeSelf()) << (over ? "over" : "under");
        gate.next->onClick.Invoke();
        EXPECT_FALSE(gate.root->activeSelf());
        for (const char* key : {"UserConsent", "CcpaConsent"})
            EXPECT_FALSE(engine::PlayerPrefs::HasKey(key)) << key << (over ? " after over" : " after under");
        engine::Destroy(gate.root);
        // The frame lets the destruction take effect before the next popup is built.
        Frames(1);
    }
}

}  // namespace
}  // namespace vorn::testing
