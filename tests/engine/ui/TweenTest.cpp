/*
 * Checks that tweens on UI components reach their end values, start from the current state and
 * stop when their object is killed. The fixture supplies a panel on a canvas; each test starts
 * tweens, advances time and reads the component fields back.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/UiTweens.h"

namespace vorn::testing {
namespace {

using engine::Vec2;

class UiTweens : public UiTest {
protected:
    UiTweens() : canvas(MakeCanvas()), rect(MakeRect("Panel", canvas, {100, 50}, {200, 200})) {}
    // Members initialise in declaration order, so canvas has to stay ahead of rect, which takes it
    // as parent.
    engine::ui::Canvas& canvas;
    engine::ui::RectTransform& rect;
};

TEST_F(UiTweens, AnchorPosMovesTheRectangleAndStartsFromWhereTheTransformIs) {
    engine::DOAnchorPos(rect, {300, 250}, 1).SetEase(engine::Ease::Linear);
    Seconds(0.5);
    // Halfway from 100 to 300 is 200; the tolerance absorbs the frame steps.
    EXPECT_NEAR(rect.anchoredPosition.x, 200, 5);
    Seconds(0.6);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{300, 250}));
    EXPECT_NEAR(rect.ScreenCenter().x, 540 + 300, 0.01f);

    // Moved through the Transform first: the tween starts from there and keeps y.
    rect.transform().SetLocalPosition({-500, 250, 0});
    // SetUpdate(true) lets this tween advance while the time scale is 0.
    engine::DOAnchorPosX(rect, 0, 0.3f).SetUpdate(true);
    engine::Time::SetTimeScale(0);  // popups animate while the game is paused
    Seconds(0.4);
    engine::Time::SetTimeScale(1);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 250}));
    engine::DOAnchorPosY(rect, -100, 0.2f);
    Seconds(0.3);
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, -100}));
}

TEST_F(UiTweens, FadesAndFillAmount) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    auto& group = rect.gameObject().AddComponent<engine::ui::CanvasGroup>();
    auto& label = MakeRect("Label", rect, {0, 0}, {100, 50}).gameObject().AddComponent<engine::ui::Text>();
    engine::DOFade(image, 0.f, 0.5f);
    engine::DOFade(group, 0.25f, 0.5f);
    engine::DOFade(label, 0.5f, 0.5f);
    // Overlaps the label's fade, but both end at alpha 0.5, so the result does not depend on which
    // writes last.
    engine::DOColor(label, engine::Color{1, 0, 0, 0.5f}, 0.5f);
    image.type = engine::ui::ImageType::Filled;
    image.fillAmount = 1;
    engine::DOFillAmount(image, 0.f, 0.5f);
    Seconds(0.6);
    EXPECT_EQ(image.color.a, 0);
    EXPECT_EQ(group.alpha, 0.25f);
    EXPECT_EQ(label.color, (engine::Color{1, 0, 0, 0.5f}));
    EXPECT_EQ(image.fillAmount, 0);
}

TEST_F(UiTweens, KillingByObjectStopsItsUiTweens) {
    auto& image = rect.gameObject().AddComponent<engine::ui::Image>();
    engine::DOFade(image, 0.f, 1);
    engine::DOAnchorPosX(rect, 900, 1);
    Seconds(0.2);
    // The count covers tweens on two different components of the object: the image fade and the
    // rectangle's move.
    EXPECT_EQ(engine::Tweens::Kill(rect.gameObject()), 2);
    float alpha = image.color.a;
    Seconds(1);
    EXPECT_EQ(image.color.a, alpha);
    EXPECT_LT(rect.anchoredPosition.x, 900);
}

}  // namespace
}  // namespace vorn::testing
