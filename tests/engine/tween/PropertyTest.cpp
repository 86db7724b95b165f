// A component from another folder plugs into the tween helpers without touching them.
#include "TweenFixture.h"
#include "engine/core/Component.h"
#include "engine/tween/Properties.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"

namespace toy {

// Stands for a UI image: colour, fill amount and an anchored position.
class Badge : public engine::Behaviour {
public:
    engine::Color tint = engine::Color::white();
    float fill = 0;
    engine::Vec2 anchored;
    // Counts the calls of SetFill, which lets a test see how often a tween writes and not only
    // what it wrote last.
    int writes = 0;
    float Fill() const { return fill; }
    void SetFill(float f) {
        fill = f;
        ++writes;
    }
};

}  // namespace toy

// Each specialisation tells one group of helpers how to read and write a value of Badge. Alpha is
// written alone, so a fade leaves the other colour channels as they are.
template <>
struct engine::AlphaProperty<toy::Badge> {
    static float Get(const toy::Badge& b) { return b.tint.a; }
    static void Set(toy::Badge& b, float a) { b.tint.a = a; }
};
template <>
struct engine::ColorProperty<toy::Badge> {
    static Color Get(const toy::Badge& b) { return b.tint; }
    static void Set(toy::Badge& b, Color c) { b.tint = c; }
};
template <>
struct engine::FillAmountProperty<toy::Badge> {
    static float Get(const toy::Badge& b) { return b.Fill(); }
    // Goes through the setter, so that these writes are counted too.
    static void Set(toy::Badge& b, float f) { b.SetFill(f); }
};
template <>
struct engine::AnchoredPositionProperty<toy::Badge> {
    static Vec2 Get(const toy::Badge& b) { return b.anchored; }
    static void Set(toy::Badge& b, Vec2 p) { b.anchored = p; }
};

using namespace engine;

namespace {

// Without a specialised property the helper is simply not there.
template <class T>
concept Fadable = requires(T& t) { DOFade(t, 0.f, 1.f); };
template <class T>
concept Anchorable = requires(T& t) { DOAnchorPosX(t, 0.f, 1.f); };
static_assert(Fadable<toy::Badge> && Anchorable<toy::Badge>);
// Transform has no such specialisation here. The concepts can only be false if the helpers are
// ruled out by their declaration, because an error inside a function body would stop the build
// instead.
static_assert(!Fadable<Transform> && !Anchorable<Transform>);

class PropertyTween : public vorn::testing::TweenTest {
protected:
    // The base class is constructed before this member, so Make can already be used in its
    // initialiser.
    toy::Badge& badge = Make("Badge").AddComponent<toy::Badge>();
};

TEST_F(PropertyTween, NamedHelpersWorkOnASpecialisedComponent) {
    DOFade(badge, 0.f, 0.5f).SetEase(Ease::Linear);
    DOFillAmount(badge, 1.f, 0.5f).SetEase(Ease::Linear);
    // Both axes move at the same time, so each tween has to write only its own one. If either
    // wrote the whole vector from its start, it would undo the other.
    DOAnchorPosX(badge, 100.f, 0.5f);
    DOAnchorPosY(badge, -50.f, 0.5f);
    // A frame lasts 1/60 s, so 15 frames are half of the 0.5 s.
    Frames(15);
    EXPECT_NEAR(badge.tint.a, 0.5f, 1e-4f);
    EXPECT_NEAR(badge.fill, 0.5f, 1e-4f);
    Frames(15);
    EXPECT_EQ(badge.tint.a, 0.f);
    EXPECT_EQ(badge.fill, 1.f);
    EXPECT_EQ(badge.anchored, (Vec2{100, -50}));
    DOColor(badge, Color{1, 0, 0, 1}, 0.5f);
    DOAnchorPos(badge, Vec2{0, 0}, 0.5f);
    Frames(30);
    EXPECT_EQ(badge.tint, (Color{1, 0, 0, 1}));
    EXPECT_EQ(badge.anchored, (Vec2{0, 0}));
}

TEST_F(PropertyTween, AGetterSetterPairBindsAnyProperty) {
    // No property specialisation is needed here, since the getter and the setter are given as
    // template arguments. Two Yoyo loops of 0.5 s go from 0 to 0.25 and back, which takes 60
    // frames and ends at 0.
    Tween t = Tweens::To<&toy::Badge::Fill, &toy::Badge::SetFill>(badge, 0.25f, 0.5f)
                  .SetLoops(2, LoopType::Yoyo);
    Frames(60);
    EXPECT_EQ(badge.fill, 0.f);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(badge.writes, 60);  // one write per frame of play
}

TEST_F(PropertyTween, ADestroyedComponentEndsOnlyItsOwnTweens) {
    // Taken before the component is destroyed, because the object can't be reached through badge
    // afterwards.
    GameObject& go = badge.gameObject();
    Tween fade = DOFade(badge, 0.f, 1.f);
    Tween scale = DOScale(go.transform(), 2.f, 1.f);
    // Only the component goes. The object and its transform stay, so the scale tween must go on
    // and the object still counts as tweening.
    Destroy(&badge);
    Frames(2);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_TRUE(scale.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(go));
}

}  // namespace
