/*
 * Records the lifecycle hooks of behaviours as text and compares their order after each step.
 * Probe writes to a global pointer, which the fixture aims at its own log, and Take empties that
 * log so each check sees just the new entries. Awake and OnEnable run as soon as a component
 * becomes active, while Start and the updates wait for a frame.
 */
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {

// Probe's hooks use this without a null check, so it must point to a log whenever one of them can
// run.
std::vector<std::string>* g_log = nullptr;

class Probe : public Behaviour {
public:
    std::string tag;
    explicit Probe(std::string t = "p") : tag(std::move(t)) {}
    void Awake() override { g_log->push_back(tag + ".Awake"); }
    void OnEnable() override { g_log->push_back(tag + ".OnEnable"); }
    void Start() override { g_log->push_back(tag + ".Start"); }
    void Update() override { g_log->push_back(tag + ".Update"); }
    void LateUpdate() override { g_log->push_back(tag + ".LateUpdate"); }
    void OnDisable() override { g_log->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { g_log->push_back(tag + ".OnDestroy"); }
};

class LifecycleTest : public vorn::testing::HeadlessTest {
protected:
    LifecycleTest() { g_log = &log; }
    ~LifecycleTest() override { g_log = nullptr; }
    std::vector<std::string> log;
    std::vector<std::string> Take() { return std::exchange(log, {}); }
};

using V = std::vector<std::string>;

TEST_F(LifecycleTest, OrderOfHooksOverFramesAndDestruction) {
    auto& go = Make("A");
    auto& p = go.AddComponent<Probe>("a");
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
    Ref<Probe> ref(p);
    // The object still gets its updates in the coming frame and is disabled and destroyed after
    // them.
    Destroy(&go);
    EXPECT_TRUE(ref);  // destruction waits for the end of the frame
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectAwakensOnFirstActivation) {
    auto& go = Make("A", nullptr, false);
    go.AddComponent<Probe>("a");
    Frames(2);
    EXPECT_TRUE(Take().empty());
    go.SetActive(true);
    EXPECT_EQ(Take(), (V{"a.Awake", "a.OnEnable"}));
    // Turning the object off and on repeats OnDisable and OnEnable but not Awake. Start is still
    // due, as no active frame has run yet.
    go.SetActive(false);
    go.SetActive(true);
    EXPECT_EQ(Take(), (V{"a.OnDisable", "a.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy) {
    auto& parent = Make("P", nullptr, false);
    auto& child = Make("C", &parent.transform());
    child.AddComponent<Probe>("c");
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays true; it is inactive just because its parent is.
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    EXPECT_EQ(Take(), (V{"c.Awake", "c.OnEnable"}));
    parent.SetActive(false);
    EXPECT_EQ(Take(), (V{"c.OnDisable"}));
}

class Spawner : public Behaviour {
public:
    void Update() override {
        if (!spawned) {
            // Set so that later updates add no second Probe.
            spawned = true;
            gameObject().AddComponent<Probe>("late");
        }
    }
    bool spawned = false;
};

TEST_F(LifecycleTest, ComponentAddedDuringUpdateStartsNextFrame) {
    Make("S").AddComponent<Spawner>();
    Frames(1);
    // The new component wakes inside the running frame but gets none of that frame's updates, not
    // even LateUpdate, which comes after the Update that added it.
    EXPECT_EQ(Take(), (V{"late.Awake", "late.OnEnable"}));
    Frames(1);
    EXPECT_EQ(Take(), (V{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdateButStaysAwake) {
    auto& p = Make("A").AddComponent<Probe>("a");
    Frames(1);
    // Drops the entries of the first frame, Start among them, so that a second Start would show in
    // the last check.
    Take();
    p.SetEnabled(false);
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.OnDisable"}));
    p.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (V{"a.OnEnable", "a.Update", "a.LateUpdate"}));
}

TEST_F(LifecycleTest, DestroyingParentTakesChildrenAndNullsHandles) {
    auto& parent = Make("P");
    auto& child = Make("C", &parent.transform());
    Ref<GameObject> c(child);
    // Taken on the child, which is never destroyed directly: both handles must turn null through
    // the parent alone.
    Ref<Transform> t(child.transform());
    Destroy(&parent);
    Frames(1);
    EXPECT_FALSE(c);
    EXPECT_FALSE(t);
}

TEST_F(LifecycleTest, HandleToReusedSlotStaysNull) {
    Ref<GameObject> old(Make("A"));
    // Frees A's slot before B is made. Should B take the same slot, the old handle must still not
    // lead to it.
    Destroy(old.get());
    Frames(1);
    auto& fresh = Make("B");
    EXPECT_FALSE(old);
    EXPECT_EQ(Ref<GameObject>(fresh).get(), &fresh);
}

}  // namespace
