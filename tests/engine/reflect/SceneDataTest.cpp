/*
 * Loads JSON scene text into the active scene and checks the objects, components and field values
 * that come out. Each test calls Load, asserts ok_ before touching results, then reaches the
 * loaded probes by object path. Values written as "#id" link objects and components across the
 * whole text, whichever is listed first.
 */
#include <gtest/gtest.h>

#include "tests/support/HeadlessFixture.h"
#include "TestTypes.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"

namespace reflect_test {
namespace {

using engine::GameObject;

class SceneData : public vorn::testing::HeadlessTest {
protected:
    void Load(const std::string& text) {
        ok_ = engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), text, "test.json");
    }
    // Takes a bare name or a slash-separated path such as R/C1/G. The object must exist and carry
    // a Probe, since the result is dereferenced at once.
    static Probe& ProbeOn(const char* path) {
        GameObject* go = GameObject::Find(path);
        EXPECT_NE(go, nullptr) << path;
        return *go->GetComponent<Probe>();
    }
    bool ok_ = false;
};

TEST_F(SceneData, ReadsEveryFieldKind) {
    Load(R"([
      {"id": "a", "name": "A", "tag": "Player", "active": true,
       "transform": {"position": [1, 2, 3], "rotation": 45, "scale": 2},
       "components": [{"type": "Probe", "id": "pa", "fields": {
          "flag": true, "count": -7, "big": 9000000000, "speed": 2.5, "precise": 0.125, "label": "hi",
          "mood": "Angry", "word": "IDHello", "size": {"x": 1, "y": 2}, "offset": [4, 5],
          "tint": "#FF000080", "numbers": [1, 2, 3],
          "other": "#pb", "object": "#pb", "place": "#b", "others": ["#pb", "#pa", null],
          "steps": [{"isCompleted": true, "hintID": 7, "marker": "#b"}, {}]}}]},
      {"id": "b", "name": "B", "components": [{"type": "Probe", "id": "pb", "fields": {"mood": 1, "tint": [0, 1, 0]}}]}
    ])");
    ASSERT_TRUE(ok_);
    Probe& a = ProbeOn("A");
    Probe& b = ProbeOn("B");
    EXPECT_TRUE(a.flag);
    EXPECT_EQ(a.count, -7);
    // Nine billion does not fit in 32 bits, so this fails if the number passes through an int on
    // its way.
    EXPECT_EQ(a.big, 9000000000);
    EXPECT_FLOAT_EQ(a.speed, 2.5f);
    EXPECT_DOUBLE_EQ(a.precise, 0.125);
    EXPECT_EQ(a.label, "hi");
    EXPECT_EQ(a.mood, Mood::Angry);
    // An enum can be given by number as well as by name: B's mood is the JSON number 1.
    EXPECT_EQ(b.mood, Mood::Happy);
    // Word has no name table; its names are resolved by the registered parser.
    EXPECT_EQ(a.word, Word::IDHello);
    EXPECT_EQ(a.size, (engine::Vec2{1, 2}));
    // Two numbers for a three-part vector leave z at 0.
    EXPECT_EQ(a.offset, (engine::Vec3{4, 5, 0}));
    // The last hex pair of #FF000080 is the alpha: 0x80 is 128, so about 0.502.
    EXPECT_NEAR(a.tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(a.tint.r, 1);
    // A colour array of three numbers gets an alpha of 1.
    EXPECT_EQ(b.tint, (engine::Color{0, 1, 0, 1}));
    EXPECT_EQ(a.numbers, (std::vector<int>{1, 2, 3}));
    // A forward reference; a component id read as its object; an object id read as its transform.
    EXPECT_EQ(a.other.get(), &b);
    EXPECT_EQ(a.object.get(), &b.gameObject());
    EXPECT_EQ(a.place.get(), &b.transform());
    ASSERT_EQ(a.others.size(), 3u);
    EXPECT_EQ(a.others[0].get(), &b);
    EXPECT_EQ(a.others[1].get(), &a);
    // A null in a list of references keeps its slot, so the list still has three entries.
    EXPECT_FALSE(a.others[2]);
    ASSERT_EQ(a.steps.size(), 2u);
    EXPECT_TRUE(a.steps[0].isCompleted);
    EXPECT_EQ(a.steps[0].hintID, Word::IDHello);
    EXPECT_EQ(a.steps[0].marker.get(), &b.gameObject());
    // An empty record {} still adds an element, and its members keep the defaults declared in
    // Step.
    EXPECT_EQ(a.steps[1].hintID, Word::IDNONE);
    GameObject& go = a.gameObject();
    EXPECT_EQ(go.tag(), "Player");
    EXPECT_EQ(go.transform().localPosition(), (engine::Vec3{1, 2, 3}));
    // A single number for rotation is the angle about z, in degrees.
    EXPECT_FLOAT_EQ(go.transform().localEulerAngles().z, 45);
    // A single number for scale applies to all three axes.
    EXPECT_EQ(go.transform().localScale(), (engine::Vec3{2, 2, 2}));
}

TEST_F(SceneData, ChildrenInactiveObjectsAndDisabledBehaviours) {
    Load(R"([{"name": "Root", "children": [
        {"name": "Off", "active": false, "components": [{"type": "Probe"}]},
        {"name": "Quiet", "components": [{"type": "LoudProbe", "enabled": false, "fields": {"volume": 9, "count": 2}}]}]}])");
    ASSERT_TRUE(ok_);
    GameObject* root = GameObject::Find("Root");
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->transform().childCount(), 2u);
    GameObject& off = root->transform().GetChild(0).gameObject();
    EXPECT_FALSE(off.activeSelf());
    // The component exists on the inactive object, but Awake has not run on it.
    EXPECT_EQ(off.GetComponent<Probe>()->awakeCount, 0);
    auto* loud = root->transform().Find("Quiet")->gameObject().GetComponent<LoudProbe>();
    ASSERT_NE(loud, nullptr);
    EXPECT_FALSE(loud->enabled());
    EXPECT_EQ(loud->volume, 9);
    EXPECT_EQ(loud->count, 2);  // inherited field
}

// Members in any order: children listed before their parent's own components and id, fields
// out of their declared order.
TEST_F(SceneData, MemberOrderDoesNotMatter) {
    Load(R"([{"children": [
        {"name": "C1", "children": [{"name": "G", "components": [{"type": "Probe", "id": "pg", "fields": {"label": "g"}}]}],
         "components": [{"type": "Probe", "fields": {"label": "c1", "count": 2, "flag": true, "other": "#pr"}}]},
        {"name": "C2", "components": [{"type": "Probe", "fields": {"label": "c2"}}]}],
      "name": "R", "id": "r",
      "components": [{"type": "Probe", "id": "pr", "fields": {"other": "#pg", "label": "r"}}]}])");
    ASSERT_TRUE(ok_);
    Probe& r = ProbeOn("R");
    Probe& c1 = ProbeOn("R/C1");
    // G is listed before C1's own components and id r comes after its children, so the loader
    // cannot count on a parent being complete when it reads a child.
    Probe& g = ProbeOn("R/C1/G");
    EXPECT_EQ(r.label, "r");
    EXPECT_EQ(c1.label, "c1");
    EXPECT_EQ(ProbeOn("R/C2").label, "c2");
    EXPECT_EQ(g.label, "g");
    EXPECT_EQ(r.other.get(), &g);
    EXPECT_EQ(c1.other.get(), &r);
    EXPECT_EQ(c1.count, 2);
    EXPECT_TRUE(c1.flag);
    EXPECT_EQ(r.gameObject().transform().GetChild(1).gameObject().name(), "C2");
    // Had a child's components landed on the parent, whose own list comes last in the text, there
    // would be more than two.
    EXPECT_EQ(r.gameObject().components().size(), 2u);  // its transform and its probe only
}

// Awake must wait until the fields are read. The probe records in Awake whether count, label or
// flag had left its default; count 3 makes that true, while a premature Awake would see 0.
TEST_F(SceneData, AwakeRunsOnceEveryFieldIsSet) {
    Load(R"([{"name": "A", "components": [{"type": "Probe", "fields": {"count": 3, "other": "#b"}}]},
             {"name": "B", "components": [{"type": "Probe", "id": "b"}]}])");
    ASSERT_TRUE(ok_);
    Probe& a = ProbeOn("A");
    EXPECT_EQ(a.awakeCount, 1);
    EXPECT_TRUE(a.fieldsSetAtAwake);
    // Checked after loading only; the flag above does not cover whether references were already
    // linked during Awake.
    EXPECT_TRUE(a.other);
}

}  // namespace
}  // namespace reflect_test
