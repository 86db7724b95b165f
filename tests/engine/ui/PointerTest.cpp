/*
 * Sends presses from a simulated finger through the UI and checks who receives them: a button,
 * another graphic, or a world collider lying under both. The fixture puts one button at the canvas
 * centre before each test, and its click writes a word to a shared log that other listeners and
 * the world box also write to. Take() hands the log over and empties it, so an expectation sees
 * just what happened since the previous one. Several tests change one field or switch between two
 * taps at the same point, so the order of the steps is part of what is tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/core/Camera.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiSystem.h"

namespace vorn::testing {
namespace {

using engine::Vec2;
using engine::ui::Button;

// Stands in for a game object that reacts to pointer events outside the UI. It keeps a reference
// to the caller's log, not a copy, so that log must still exist whenever an event arrives.
class WorldHits : public engine::Behaviour {
public:
    explicit WorldHits(std::vector<std::string>& log) : log_(log) {}
    void OnPointerDown(const engine::PointerEventData&) override { log_.push_back("world down"); }
    void OnPointerUp(const engine::PointerEventData&) override { log_.push_back("world up"); }

private:
    std::vector<std::string>& log_;
};

class Pointer : public UiTest {
protected:
    // Runs before each test body, so the canvas and its "click" listener are already there when a
    // test adds more canvases, groups or listeners.
    Pointer() {
        canvas = &MakeCanvas();
        button = &MakeButton("Play", *canvas, {0, 0});
        button->onClick.AddListener([this] { log.push_back("click"); });
    }
    // A 1 x 1 world box at the screen centre under the main camera.
    void WorldBoxAtCentre() {
        // The camera sits at z -10 while the box stays at the origin, so a tap at the screen
        // centre has both the button and the box under it.
        auto& cam = Make("Main Camera");
        cam.SetTag("MainCamera");
        cam.transform().SetPosition({0, 0, -10});
        cam.AddComponent<engine::Camera>();
        auto& box = Make("Box");
        box.AddComponent<WorldHits>(log);
        box.AddComponent<engine::BoxCollider2D>();
    }
    // The exchange leaves an empty log behind. Without that, a second expectation in the same test
    // would also see the first tap's entries.
    std::vector<std::string> Take() { return std::exchange(log, {}); }

    engine::ui::Canvas* canvas = nullptr;
    Button* button = nullptr;
    std::vector<std::string> log;
};

TEST_F(Pointer, ButtonAboveAWorldColliderTakesThePress) {
    WorldBoxAtCentre();
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));
    // With the button gone the same tap reaches the box, which shows that it was the button and
    // not a badly placed box that kept the first tap from the world.
    button->gameObject().SetActive(false);
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"world down", "world up"}));
}

TEST_F(Pointer, AnyRaycastTargetBlocksTheWorldButAGroupThatDoesNotBlockLetsItThrough) {
    WorldBoxAtCentre();
    auto& backdrop = MakeImage("Backdrop", *canvas, {0, 0}, {1080, 1920});
    backdrop.transform().SetAsFirstSibling();
    // The backdrop is now the one graphic left at the centre. It has no listener, so an empty log
    // means that it stopped the press without handling it.
    button->gameObject().SetActive(false);
    Tap(Screen({0, 0}));
    EXPECT_TRUE(Take().empty());
    backdrop.raycastTarget = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"world down", "world up"}));
    backdrop.raycastTarget = true;
    // The group sits on the canvas, above the backdrop in the hierarchy, and overrides the
    // backdrop's raycastTarget, which has just been turned back on.
    auto& group = canvas->gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.blocksRaycasts = false;
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"world down", "world up"}));
}

TEST_F(Pointer, ClickFiresOnlyOnReleaseOverTheSameButton) {
    finger.PressScreen(Screen({0, 0}));
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(button->isPressed());
    finger.Release();
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));

    // Released elsewhere: no click, and the press look goes when the finger leaves.
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({0, 400}));
    EXPECT_FALSE(button->isPressed());
    finger.Release();
    EXPECT_TRUE(Take().empty());

    // Leaving and coming back before the release still clicks.
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({0, 400}));
    // This point is not where the press began but is still inside the button: the release has to
    // be over the same button, not at the same spot.
    finger.MoveScreen(Screen({50, 10}));
    EXPECT_TRUE(button->isPressed());
    finger.Release();
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));

    // Pressed on empty canvas and released over the button: no click either.
    finger.PressScreen(Screen({0, 400}));
    // Moving onto the button with the finger already down does not count as pressing it.
    finger.MoveScreen(Screen({0, 0}));
    finger.Release();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Pointer, ReleaseOverAnotherButtonClicksNeither) {
    auto& other = MakeButton("Other", *canvas, {0, 300});
    other.onClick.AddListener([this] { log.push_back("other"); });
    finger.PressScreen(Screen({0, 0}));
    finger.MoveScreen(Screen({0, 300}));
    finger.Release();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Pointer, KeyedListenerRemovedAndAddedAgainRunsOnce) {
    int sounds = 0;
    // The address of this variable is the key, and its value plays no part. Another variable
    // holding 0 would be a different key.
    static const int soundKey = 0;
    auto addSound = [&] {
        // Removing before adding keeps one listener per key however often this runs. The first
        // call removes a key that is not registered yet, which has to be harmless.
        button->onClick.RemoveListener(&soundKey);
        button->onClick.AddListener([&] { ++sounds; }, &soundKey);
    };
    addSound();
    addSound();
    addSound();
    Tap(Screen({0, 0}));
    EXPECT_EQ(sounds, 1);
    button->onClick.RemoveListener(&soundKey);
    Tap(Screen({0, 0}));
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(Take(), (std::vector<std::string>{"click", "click"}));  // the other listener stayed
}

TEST_F(Pointer, ChildLabelPassesThePressToItsButton) {
    // The label lies over the pressed point and has no click listener of its own, yet the button's
    // listener must run, and just once.
    auto& label = MakeRect("Label", *button, {0, 0}, {180, 80}).gameObject().AddComponent<engine::ui::Text>();
    label.text = "Play";
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));
}

TEST_F(Pointer, NotInteractableButtonsAndGroupsSwallowPressesWithoutClicking) {
    WorldBoxAtCentre();
    button->interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_TRUE(Take().empty());  // still UI: the world box under it gets nothing
    button->interactable = true;
    // The button's own flag is true again here, so the refusal comes from the group above it.
    // IsInteractable() reports both combined, not the field alone.
    auto& group = canvas->gameObject().AddComponent<engine::ui::CanvasGroup>();
    group.interactable = false;
    Tap(Screen({0, 0}));
    EXPECT_TRUE(Take().empty());
    EXPECT_FALSE(button->IsInteractable());
    group.SetEnabled(false);  // a disabled group has no say
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));
}

TEST_F(Pointer, ButtonTurnedOffBetweenPressAndReleaseDoesNotClick) {
    finger.PressScreen(Screen({0, 0}));
    // The press was accepted while the button was interactable, so the missing click shows that
    // the state is looked at again on release.
    button->interactable = false;
    finger.Release();
    EXPECT_TRUE(Take().empty());
    finger.PressScreen(Screen({0, 0}));
    button->gameObject().SetActive(false);
    finger.Release();
    EXPECT_TRUE(Take().empty());
}

TEST_F(Pointer, TopmostCanvasThenLaterSiblingWins) {
    // The canvases overlap at the centre with sorting orders 5, 0 and -5, and the highest takes
    // the tap. Dropping the front one to -10 puts it below both others, so the default canvas at 0
    // wins.
    auto& front = MakeCanvas("Front", 5);
    auto& over = MakeButton("Over", front, {0, 0});
    over.onClick.AddListener([this] { log.push_back("front"); });
    auto& back = MakeCanvas("Back", -5);
    MakeButton("Under", back, {0, 0}).onClick.AddListener([this] { log.push_back("back"); });
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"front"}));
    front.sortingOrder = -10;
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));  // the default canvas at 0 is now on top
    // Shifted by 50 units, this button still overlaps the centre. Both buttons share a canvas, so
    // sibling order decides, and moving it to first place puts it behind the original.
    auto& later = MakeButton("Later", *canvas, {50, 0});
    later.onClick.AddListener([this] { log.push_back("later"); });
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"later"}));
    later.transform().SetAsFirstSibling();
    Tap(Screen({0, 0}));
    EXPECT_EQ(Take(), (std::vector<std::string>{"click"}));
}

TEST_F(Pointer, PressTintsTheTargetOrScalesTheButton) {
    auto* image = button->GetComponent<engine::ui::Image>();
    finger.PressScreen(Screen({0, 0}));
    EXPECT_EQ(image->rendererColor(), button->pressedColor);
    finger.Release();
    EXPECT_EQ(image->rendererColor(), button->normalColor);
    button->interactable = false;
    // The flag is set as a plain field, so a frame is run before the disabled colour is expected.
    Frames(1);
    EXPECT_EQ(image->rendererColor(), button->disabledColor);

    button->interactable = true;
    button->transition = engine::ui::Transition::Scale;
    // A starting scale other than 1 shows that pressedScale multiplies the object's own scale and
    // that release restores 2, not 1.
    button->transform().SetLocalScale({2, 2, 1});
    finger.PressScreen(Screen({0, 0}));
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 2 * button->pressedScale);
    finger.Release();
    EXPECT_FLOAT_EQ(button->transform().localScale().x, 2);
}

TEST_F(Pointer, ToggleFlipsOnClickAndReportsOnlyRealChanges) {
    auto& go = MakeRect("Sound", *canvas, {0, -300}, {100, 100}).gameObject();
    go.AddComponent<engine::ui::Image>();
    auto& mark = MakeImage("Mark", *go.GetComponent<engine::ui::RectTransform>(), {0, 0}, {50, 50});
    auto& toggle = go.AddComponent<engine::ui::Toggle>();
    toggle.graphic = &mark;
    std::vector<bool> changes;
    toggle.onValueChanged.Add([&](bool on) { changes.push_back(on); });
    // The toggle starts on, so the first tap turns it off and the second on again. The mark's
    // alpha follows, 0 and then 1.
    Tap(Screen({0, -300}));
    EXPECT_FALSE(toggle.isOn);
    EXPECT_EQ(mark.rendererColor().a, 0);
    Tap(Screen({0, -300}));
    EXPECT_TRUE(toggle.isOn);
    EXPECT_EQ(mark.rendererColor().a, 1);
    // Setting the value it already has reports nothing, and the second call changes the value and
    // the mark silently. The list therefore still holds just the two taps.
    toggle.SetIsOn(true);
    toggle.SetIsOnWithoutNotify(false);
    EXPECT_EQ(mark.rendererColor().a, 0);
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
}

TEST_F(Pointer, RaycastSkipsSwitchedOffAndDisabledGraphics) {
    auto* ui = engine::ui::UiSystem::Find();
    ASSERT_NE(ui, nullptr);
    auto* image = button->GetComponent<engine::ui::Image>();
    Frames(1);
    EXPECT_EQ(ui->Raycast(Screen({0, 0})), image);
    // One unit past the button's right edge, so nothing is hit.
    EXPECT_EQ(ui->Raycast(Screen({101, 0})), nullptr);
    image->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(ui->Raycast(Screen({0, 0})), nullptr);
    image->SetEnabled(true);
    // The image is enabled again here, so the miss that follows is due to its canvas alone.
    canvas->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(ui->Raycast(Screen({0, 0})), nullptr);
}

}  // namespace
}  // namespace vorn::testing
