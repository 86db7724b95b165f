/*
 * Tests copying object trees, both from live objects and from templates read out of JSON text.
 * Each test starts from a freshly loaded scene in which the root's probe refers to its own child
 * and to an object outside the tree. A copy has to turn the first kind of reference towards its
 * own parts and leave the second kind as it was. The probes record the calls made on them, so
 * invoking a copy's events shows which objects those events really reach.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "engine/reflect/Template.h"
#include "tests/support/HeadlessFixture.h"

namespace reflect_test {
namespace {

using engine::GameObject;
using Calls = std::vector<std::string>;

// A root whose probe refers inside (its child) and outside (Outside) the subtree.
constexpr const char* kTree = R"([
  {"name": "Root", "id": "root", "transform": {"position": [1, 0, 0]}, "components": [
    {"type": "Probe", "id": "p1", "fields": {"label": "one", "count": 1,
       "other": "#p2", "object": "#outside", "place": "#child", "others": ["#p2", "#po"],
       "steps": [{"marker": "#child", "actionStepLose": [{"target": "#p2", "method": "Ping"}]}],
       "onFire": [{"target": "#p2", "method": "Ping"}, {"target": "#po", "method": "Ping"},
                  {"target": "#p2", "method": "Mark", "arg": "#p1"}, {"target": "#child", "method": "SetActive", "arg": false}]}}],
   "children": [{"name": "Child", "id": "child", "transform": {"position": [0, 2, 0]},
                 "components": [{"type": "Probe", "id": "p2", "enabled": false, "fields": {"label": "two"}}]}]},
  {"name": "Outside", "id": "outside", "components": [{"type": "Probe", "id": "po", "fields": {"label": "out"}}]}
])";

class Clone : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        // If the load fails, this fatal check ends SetUp and gtest skips the test body, so no test
        // runs with the pointers below still null.
        ASSERT_TRUE(engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), kTree, "tree.json"));
        root_ = GameObject::Find("Root");
        p1_ = root_->GetComponent<Probe>();
        // This probe sits on the child and is disabled in the scene text, so the lookup has to
        // find disabled components too.
        p2_ = root_->transform().Find("Child")->gameObject().GetComponent<Probe>();
        po_ = GameObject::Find("Outside")->GetComponent<Probe>();
    }
    // Checks that `copy` refers to its own parts and to the original's outside objects.
    void ExpectRemapped(GameObject& copy) {
        auto* c1 = copy.GetComponent<Probe>();
        // A fatal check in this helper returns from the helper only; the calling test goes on
        // afterwards. Keep it the last step of a test, or check for failure before relying on its
        // result.
        ASSERT_NE(c1, nullptr);
        GameObject& child = copy.transform().GetChild(0).gameObject();
        auto* c2 = child.GetComponent<Probe>();
        ASSERT_NE(c2, nullptr);
        EXPECT_NE(c1, p1_);
        EXPECT_EQ(c1->label, "one");
        EXPECT_EQ(c1->other.get(), c2);
        EXPECT_EQ(c1->object.get(), &po_->gameObject());
        EXPECT_EQ(c1->place.get(), &child.transform());
        ASSERT_EQ(c1->others.size(), 2u);
        EXPECT_EQ(c1->others[0].get(), c2);
        EXPECT_EQ(c1->others[1].get(), po_);
        ASSERT_EQ(c1->steps.size(), 1u);
        EXPECT_EQ(c1->steps[0].marker.get(), &child);
        EXPECT_FALSE(c2->enabled());
        // Renamed before firing because one call passes "#p1" as its argument. The recorded "Mark
        // copy" then proves that the argument, not just the target, was moved to the copy; with
        // both labels still "one" the two outcomes would look alike.
        c1->label = "copy";
        c1->onFire.Invoke();
        // By now onFire has switched the child off with SetActive(false), and its probe was
        // disabled from the start, yet the call must still arrive. That makes the third entry:
        // Ping and Mark from onFire, then Ping from the step.
        c1->steps[0].actionStepLose.Invoke();
        EXPECT_EQ(c2->calls, (Calls{"Ping", "Mark copy", "Ping"}));
        EXPECT_EQ(po_->calls, (Calls{"Ping"}));
        // The original child must have heard nothing and still be active; a target left unmapped
        // would show up here.
        EXPECT_TRUE(p2_->calls.empty());
        EXPECT_FALSE(child.activeSelf());
        EXPECT_TRUE(p2_->gameObject().activeSelf());
    }
    GameObject* root_ = nullptr;
    Probe *p1_ = nullptr, *p2_ = nullptr, *po_ = nullptr;
};

TEST_F(Clone, InternalReferencesPointIntoTheCopyAndOutsideOnesStay) {
    GameObject& copy = engine::Instantiate(*root_);
    ExpectRemapped(copy);
}

TEST_F(Clone, AwakeSeesEveryFieldSet) {
    GameObject& copy = engine::Instantiate(*root_);
    auto* c1 = copy.GetComponent<Probe>();
    // No frame is stepped in between, so Awake has to run inside Instantiate, and once only.
    EXPECT_EQ(c1->awakeCount, 1);
    // The probe notes during Awake whether its fields were filled, so this fails if components are
    // woken before their values and references are set.
    EXPECT_TRUE(c1->fieldsSetAtAwake);
}

TEST_F(Clone, ACopyOfAnInactiveObjectStaysInactiveAndAsleep) {
    // The copy takes over the inactive flag, and Awake is held back while the object is inactive.
    root_->SetActive(false);
    GameObject& copy = engine::Instantiate(*root_);
    EXPECT_FALSE(copy.activeSelf());
    EXPECT_EQ(copy.GetComponent<Probe>()->awakeCount, 0);
}

TEST_F(Clone, PlacementUnderAParentIsLocalElseWorld) {
    GameObject& holder = Make("Holder");
    // The child is at local (0, 2, 0) under a root at (1, 0, 0), so its world position is (1, 2,
    // 0). Under the holder it keeps the local value and so lands at world (10, 12, 0). With no
    // parent it keeps the world value instead, (1, 2, 0).
    holder.transform().SetPosition({10, 10, 0});
    GameObject& child = root_->transform().GetChild(0).gameObject();
    GameObject& underHolder = engine::Instantiate(child, &holder.transform());
    EXPECT_EQ(underHolder.transform().localPosition(), (engine::Vec3{0, 2, 0}));
    GameObject& atRoot = engine::Instantiate(child);
    EXPECT_EQ(atRoot.transform().parent(), nullptr);
    EXPECT_EQ(atRoot.transform().position(), (engine::Vec3{1, 2, 0}));
}

TEST_F(Clone, ComponentsOfUnregisteredTypesAreLeftOutWithAnError) {
    engine::log::Quiet quiet;
    // Emptied so that the last entry read below cannot stem from loading the scene in SetUp.
    engine::log::ClearRecent();
    root_->AddComponent<Unregistered>();
    GameObject& copy = engine::Instantiate(*root_);
    EXPECT_EQ(copy.GetComponent<Unregistered>(), nullptr);
    EXPECT_NE(copy.GetComponent<Probe>(), nullptr);
    auto recent = engine::log::Recent();
    ASSERT_FALSE(recent.empty());
    EXPECT_NE(recent.back().text.find("Unregistered"), std::string::npos);
}

TEST_F(Clone, TemplateInstancesAreSeparateAndRemapped) {
    engine::log::Quiet quiet;
    // The template holds only the Root subtree; "#po" and "#outside" would dangle, so refer inward.
    auto t = engine::Template::FromText(R"([
      {"name": "Popup", "components": [{"type": "Probe", "id": "p", "fields": {"other": "#q", "count": 5,
        "onFire": [{"target": "#q", "method": "Ping"}]}}],
       "children": [{"name": "Inner", "components": [{"type": "Probe", "id": "q"}]}]}])",
                                        "Popup.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->name(), "Popup");
    // One instance goes under a parent and one stands alone, to show that references are remapped
    // in both placements.
    GameObject& one = engine::Instantiate(*t, &root_->transform());
    GameObject& two = engine::Instantiate(*t);
    auto* p1 = one.GetComponent<Probe>();
    auto* p2 = two.GetComponent<Probe>();
    EXPECT_EQ(one.transform().parent(), &root_->transform());
    EXPECT_NE(p1->other.get(), p2->other.get());
    EXPECT_EQ(p1->other.get(), one.transform().GetChild(0).gameObject().GetComponent<Probe>());
    EXPECT_EQ(p1->awakeCount, 1);
    EXPECT_TRUE(p1->fieldsSetAtAwake);
    // Only the second instance's event is fired. If the instances shared a target, or the call
    // still pointed into the template, the first one's list would not stay empty or the second
    // one's would lack its Ping.
    p2->onFire.Invoke();
    EXPECT_TRUE(p1->other->calls.empty());
    EXPECT_EQ(p2->other->calls, (Calls{"Ping"}));
}

TEST_F(Clone, TemplatesAreCheckedInFullWhenRead) {
    engine::log::Quiet quiet;
    // Two objects at the top level are refused although each is valid by itself: a template has a
    // single root.
    EXPECT_EQ(engine::Template::FromText(R"([{"name": "A"}, {"name": "B"}])", "two.json"), nullptr);
    // A dangling reference, and below it a value of the wrong type, must already fail at reading
    // and not at the first Instantiate.
    EXPECT_EQ(engine::Template::FromText(R"([{"components": [{"type": "Probe", "fields": {"other": "#x"}}]}])", "d.json"),
              nullptr);
    EXPECT_EQ(engine::Template::FromText(R"([{"components": [{"type": "Probe", "fields": {"count": "x"}}]}])", "v.json"),
              nullptr);
    // The trial copy made while reading is gone afterwards.
    std::size_t live = engine::Object::LiveCount();
    // The template is still held when the count is compared, so neither it nor anything it keeps
    // may count as a live object.
    auto t = engine::Template::FromText(R"([{"name": "Trial", "components": [{"type": "Probe"}]}])", "ok.json");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(engine::Object::LiveCount(), live);
    EXPECT_EQ(GameObject::Find("Trial"), nullptr);
}

}  // namespace
}  // namespace reflect_test
