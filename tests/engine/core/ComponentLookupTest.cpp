/*
 * Checks how components are found on an object by class, base class or interface, and how live
 * components and cameras are listed across objects. A lookup for one component gives the first
 * match in the order of adding. The lists follow the hierarchy instead, whatever the order of
 * creation, and leave out what is disabled, inactive or destroyed. The small classes below supply
 * the relations that the lookups must tell apart.
 */
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/LiveList.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "LookalikeProbe.h"
#include "tests/support/HeadlessFixture.h"

using engine::Behaviour;
using engine::Camera;
using engine::Component;
using engine::GameObject;

namespace {

class Shape : public Behaviour {};
class Circle : public Shape {};
class Square : public Shape {};
// Not a Behaviour, so lookups for Behaviour must pass over it.
class Plain : public Component {};

// An interface beside Component: reaching it moves the pointer.
struct Clickable {
    virtual ~Clickable() = default;
    virtual int Clicks() const = 0;
};
// Stands first among Button's bases and has data, so that the Behaviour part of a Button does not
// begin at the Button's own address. A lookup that reused a raw address without adjusting it would
// then return a wrong pointer.
struct Padding {
    virtual ~Padding() = default;
    double wide[4] = {};
};
class Button final : public Padding, public Behaviour, public Clickable {
public:
    int Clicks() const override { return 3; }
};

// Same name as the class in LookalikeProbe.cpp's unnamed namespace, but a different class.
class Probe : public Component {
public:
    int local = 1;
};

class ComponentLookupTest : public vorn::testing::HeadlessTest {};

TEST_F(ComponentLookupTest, FindsByClassBaseAndInterfaceAndMissesOthers) {
    GameObject& o = Make("O");
    auto& circle = o.AddComponent<Circle>();
    auto& plain = o.AddComponent<Plain>();
    auto& button = o.AddComponent<Button>();
    // Asked twice: the first answer is learned, the second read from the table.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        EXPECT_EQ(o.GetComponent<Circle>(), &circle);
        EXPECT_EQ(o.GetComponent<Shape>(), &circle);
        EXPECT_EQ(o.GetComponent<Behaviour>(), &circle);
        EXPECT_EQ(o.GetComponent<Plain>(), &plain);
        EXPECT_EQ(o.GetComponent<Square>(), nullptr);
        EXPECT_EQ(o.GetComponent<Camera>(), nullptr);
        EXPECT_EQ(o.GetComponent<Button>(), &button);
        Clickable* click = o.GetComponent<Clickable>();
        ASSERT_NE(click, nullptr);
        // The cast moves the pointer to the Clickable part, and the lookup must arrive at the same
        // address.
        EXPECT_EQ(click, static_cast<Clickable*>(&button));
        EXPECT_EQ(click->Clicks(), 3);
        EXPECT_EQ(o.GetComponents<Behaviour>(), (std::vector<Behaviour*>{&circle, &button}));
        EXPECT_EQ(o.GetComponents<Component>().size(), 4u);  // the transform too
        EXPECT_TRUE(o.transform().IsExactly<engine::Transform>());
        // A Circle is a Shape by inheritance, but the exact test accepts just its own class.
        EXPECT_FALSE(circle.IsExactly<Shape>());
    }
    Square* square = nullptr;
    EXPECT_FALSE(o.TryGetComponent(square));
    Shape* shape = nullptr;
    // Asking a component searches its whole object: plain is no Shape, yet it finds the circle
    // beside it.
    EXPECT_TRUE(plain.TryGetComponent(shape));
    EXPECT_EQ(shape, &circle);
}

TEST_F(ComponentLookupTest, ClassesOfTheSameNameInDifferentFilesStayApart) {
    GameObject& o = Make("O");
    Component& theirs = vorn::testing::AddLookalikeProbe(o);
    // The object already holds the other Probe, so a match by class name would wrongly succeed
    // here.
    EXPECT_EQ(o.GetComponent<Probe>(), nullptr);
    auto& mine = o.AddComponent<Probe>();
    EXPECT_EQ(o.GetComponent<Probe>(), &mine);
    EXPECT_FALSE(theirs.Is<Probe>());
}

TEST_F(ComponentLookupTest, ADestroyedComponentIsNotFound) {
    GameObject& o = Make("O");
    auto& first = o.AddComponent<Circle>();
    auto& second = o.AddComponent<Square>();
    // No frame runs before the lookup, so a destroyed component must be hidden from it at once.
    engine::Destroy(&first);
    EXPECT_EQ(o.GetComponent<Shape>(), &second);
}

TEST_F(ComponentLookupTest, LiveListFollowsEnableDisableAndHierarchyOrder) {
    GameObject& a = Make("A");
    GameObject& b = Make("B");
    // B's component is added before A's, so the order of adding and the hierarchy order differ.
    auto& late = b.AddComponent<Circle>();
    auto& early = a.AddComponent<Square>();
    auto& live = engine::World::Get().Live<Shape>();  // followed after both became live
    EXPECT_EQ(live.InHierarchyOrder(), (std::vector<Shape*>{&early, &late}));
    GameObject& child = Make("Child", &b.transform());
    auto& kid = child.AddComponent<Circle>();
    EXPECT_EQ(live.InHierarchyOrder(), (std::vector<Shape*>{&early, &late, &kid}));
    // B moves ahead of A and takes its child along; an object's own components come before those
    // of its children.
    b.transform().SetAsFirstSibling();
    EXPECT_EQ(live.InHierarchyOrder(), (std::vector<Shape*>{&late, &kid, &early}));
    // Takes out the child's component as well, since the child is no longer active in the
    // hierarchy.
    b.SetActive(false);
    EXPECT_EQ(live.InHierarchyOrder(), (std::vector<Shape*>{&early}));
    b.SetActive(true);
    early.SetEnabled(false);
    EXPECT_EQ(live.InHierarchyOrder(), (std::vector<Shape*>{&late, &kid}));
    // Leaves one entry: kid goes with its object, and early is still disabled from above.
    engine::Destroy(&child);
    Frames();
    EXPECT_EQ(live.InHierarchyOrder(), (std::vector<Shape*>{&late}));
}

TEST_F(ComponentLookupTest, CamerasComeInHierarchyOrderWithTheActiveSceneFirst) {
    GameObject& kept = Make("Kept");
    // Takes the object out of the active scene, so its camera is listed last although it was made
    // first.
    engine::DontDestroyOnLoad(kept);
    auto& overlay = kept.AddComponent<Camera>();
    overlay.gameObject().SetTag("MainCamera");
    GameObject& second = Make("Second");
    auto& last = second.AddComponent<Camera>();
    GameObject& first = Make("First");
    auto& main = first.AddComponent<Camera>();
    first.SetTag("MainCamera");
    first.transform().SetAsFirstSibling();
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&main, &last, &overlay}));
    EXPECT_EQ(Camera::main(), &main);
    // The untagged camera now leads the list, but main() goes by tag and passes over it to the
    // overlay.
    main.SetEnabled(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&last, &overlay}));
    EXPECT_EQ(Camera::main(), &overlay);  // a main camera in another loaded scene still counts
    main.SetEnabled(true);
    EXPECT_EQ(Camera::main(), &main);
}

}  // namespace
