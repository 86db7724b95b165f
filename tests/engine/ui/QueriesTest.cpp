/*
 * Checks the helpers that look into a UI hierarchy from outside: collecting buttons, reading a
 * label and finding where to tap. Each test builds a small tree with some objects switched off,
 * since that is where the answers differ.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiQueries.h"

namespace vorn::testing {
namespace {

using engine::ui::Button;

class Queries : public UiTest {};

TEST_F(Queries, FindButtonsIncludesSwitchedOffOnesUnlessAsked) {
    auto& canvas = MakeCanvas();
    auto& popup = MakeRect("Popup", canvas, {0, 0}, {500, 500}, false);
    Button& close = MakeButton("Close", popup, {0, 0});
    auto& panel = MakeRect("Panel", popup, {0, 0}, {300, 300});
    Button& ok = MakeButton("Ok", panel, {0, 0});
    Button& hidden = MakeButton("Hidden", panel, {0, 100}, {200, 100}, false);
    // The popup itself is off, yet its buttons are listed, in hierarchy order with nested ones
    // included.
    EXPECT_EQ(engine::ui::FindButtons(popup.gameObject()), (std::vector<Button*>{&close, &ok, &hidden}));
    // The popup has to be on first, or the filtered search below would have no active button to
    // find.
    popup.gameObject().SetActive(true);
    EXPECT_EQ(engine::ui::FindButtons(popup.gameObject(), false), (std::vector<Button*>{&close, &ok}));
    EXPECT_EQ(engine::ui::FindButtons(canvas.gameObject()).size(), 3u);
}

TEST_F(Queries, TextOfLooksOnTheObjectThenItsChildren) {
    auto& canvas = MakeCanvas();
    Button& button = MakeButton("Next", canvas, {0, 0});
    EXPECT_EQ(engine::ui::TextOf(button.gameObject()), std::nullopt);
    auto& hiddenLabel = MakeRect("Hint", button, {0, 0}, {10, 10}, false).gameObject().AddComponent<engine::ui::Text>();
    hiddenLabel.text = "hidden";
    EXPECT_EQ(engine::ui::TextOf(button.gameObject()), "hidden");
    // This label comes after the hidden one but is active, so its text is preferred; the hidden
    // text served only while nothing else was there.
    auto& label = MakeRect("Label", button, {0, 0}, {10, 10}).gameObject().AddComponent<engine::ui::Text>();
    label.text = "Level 4";
    EXPECT_EQ(engine::ui::TextOf(button.gameObject()), "Level 4");
    EXPECT_EQ(engine::ui::TextOf(label.gameObject()), "Level 4");
}

TEST_F(Queries, ScreenPointOfIsTheRectangleCentreAsLaidOutNow) {
    auto& canvas = MakeCanvas();
    auto& panel = MakeRect("Panel", canvas, {0, 0}, {600, 600});
    Button& button = MakeButton("Hint", panel, {0, 0});
    auto& rt = *button.GetComponent<engine::ui::RectTransform>();
    // Anchors the button to the panel's bottom-right corner, (840, 660) on screen, so the offset
    // puts its centre at (740, 920). No frame runs before the query, which must work from the new
    // values.
    rt.anchorMin = rt.anchorMax = {1, 0};
    rt.anchoredPosition = {-100, 260};
    auto p = engine::ui::ScreenPointOf(button.gameObject());
    ASSERT_TRUE(p);
    EXPECT_NEAR(p->x, 540 + 300 - 100, 0.01f);
    EXPECT_NEAR(p->y, 960 - 300 + 260, 0.01f);
    auto& loose = Make("NotUi");
    EXPECT_EQ(engine::ui::ScreenPointOf(loose), std::nullopt);
}

}  // namespace
}  // namespace vorn::testing
