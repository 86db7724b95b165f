/*
 * Fires scene events and compares what the target probe recorded. SetUp loads a scene where A's
 * onFire holds eleven persistent calls aimed at probe b, its object and object C. Probe operations
 * append to b_->calls, so one list shows order, arguments and skipped calls together. Tests either
 * invoke that loaded event or build their own with AddPersistentCall and AddListener.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/reflect/SceneFile.h"
#include "tests/support/HeadlessFixture.h"

namespace reflect_test {
namespace {

using engine::GameObject;
using Calls = std::vector<std::string>;

class SceneEvents : public vorn::testing::HeadlessTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::LoadSceneText(engine::SceneManager::Get().GetActiveScene(), R"([
          {"name": "A", "components": [{"type": "Probe", "id": "a", "fields": {"label": "a", "onFire": [
             {"target": "#b", "method": "Ping"},
             {"target": "#b", "method": "SetCount", "arg": 4},
             {"target": "#b", "method": "Say", "arg": "hello"},
             {"target": "#b", "method": "Scale", "arg": 1.5},
             {"target": "#b", "method": "Feel", "arg": "Angry"},
             {"target": "#b", "method": "Mark", "arg": "#a"},
             {"target": "#b", "method": "SetReasonLose"},
             {"target": "#b", "method": "SetReasonLose", "arg": "IDHello"},
             {"target": "#bObject", "method": "Ping"},
             {"target": "#c", "method": "SetActive", "arg": false},
             {"target": "#b", "method": "Add", "arg": 2}]}}]},
          {"id": "bObject", "name": "B", "components": [{"type": "Probe", "id": "b"}]},
          {"id": "c", "name": "C"}
        ])", "events.json"));
        // These raw pointers are looked up after loading and stay valid only until their objects
        // are destroyed.
        a_ = GameObject::Find("A")->GetComponent<Probe>();
        b_ = GameObject::Find("B")->GetComponent<Probe>();
        c_ = GameObject::Find("C");
    }
    Probe* a_ = nullptr;
    Probe* b_ = nullptr;
    GameObject* c_ = nullptr;
};

TEST_F(SceneEvents, PersistentCallsRunInOrderWithTheirArguments) {
    a_->onFire.Invoke();
    // Eleven calls leave nine entries, because SetActive and Add record nothing. The last Ping was
    // aimed at the object bObject and still reached its Probe. Feel shows 5, the value of Angry,
    // and Scale has the six decimals of std::to_string.
    EXPECT_EQ(b_->calls, (Calls{"Ping", "SetCount 4", "Say hello", "Scale 1.500000", "Feel 5", "Mark a",
                                "SetReasonLose", "SetReasonLose 7", "Ping"}));
    EXPECT_FALSE(c_->activeSelf());
    // Add is the last call in the list, so a count of 2 also shows that the run went to its end.
    EXPECT_EQ(b_->count, 2);
}

TEST_F(SceneEvents, ListenersRunAfterPersistentCalls) {
    std::size_t seen = 0;
    a_->onFire.AddListener([&] { seen = b_->calls.size(); });
    a_->onFire.Invoke();
    // The listener sees all nine recorded entries, so it ran after the persistent calls had
    // finished.
    EXPECT_EQ(seen, 9u);
}

TEST_F(SceneEvents, DestroyedTargetsAreSkippedAndTheRestStillRuns) {
    engine::Destroy(&b_->gameObject());
    // Destruction is carried out while the frame runs; b_ must not be read after this.
    Frames(1);
    a_->onFire.Invoke();  // every call but SetActive aims at the destroyed object
    EXPECT_FALSE(c_->activeSelf());
}

TEST_F(SceneEvents, ADestroyedObjectArgumentArrivesAsNull) {
    auto* fresh = &Make("D").AddComponent<Probe>();
    ASSERT_TRUE(fresh->onFire.AddPersistentCall(engine::Ref<engine::Object>(b_), "Mark", engine::Ref<engine::Object>(fresh)));
    engine::Destroy(&fresh->gameObject());
    // The event belongs to the probe being destroyed, so it is copied while that probe can still
    // be read. The copy keeps the persistent call and its argument reference.
    engine::SceneEvent copy = fresh->onFire;
    Frames(1);
    copy.Invoke();
    // The call is not dropped when only its argument is gone: Mark runs with a null pointer and
    // records "Mark null".
    EXPECT_EQ(b_->calls, (Calls{"Mark null"}));
}

TEST_F(SceneEvents, EmptyEventFiresNothing) {
    engine::SceneEvent empty;
    empty.Invoke();
    EXPECT_EQ(empty.persistentCount(), 0u);
    EXPECT_TRUE(b_->onFire.persistentCalls().empty());
    b_->onFire.Invoke();
}

TEST_F(SceneEvents, ListenersAreRemovedByHandleOrKeyAndNotCopied) {
    engine::SceneEvent& e = b_->onFire;
    int runs = 0;
    int owner = 0;
    auto h = e.AddListener([&] { runs += 1; });
    e.AddListener([&] { runs += 10; }, &owner);
    e.AddListener([&] { runs += 10; }, &owner);
    e.Invoke();
    // One handler adds 1 and two add 10 each: 1 + 10 + 10 = 21.
    EXPECT_EQ(runs, 21);
    EXPECT_TRUE(e.RemoveListener(h));
    EXPECT_FALSE(e.RemoveListener(h));
    EXPECT_TRUE(e.RemoveListener(&owner));  // one of the two keyed handlers
    runs = 0;
    e.Invoke();
    // With the handle's listener and one keyed listener gone, a single 10 remains.
    EXPECT_EQ(runs, 10);
    engine::SceneEvent copy = a_->onFire;
    a_->onFire.AddListener([&] { runs += 100; });
    // The listener was added after the first copy, so this assignment is what has to leave it
    // behind while taking the persistent calls.
    copy = a_->onFire;
    EXPECT_EQ(copy.listenerCount(), 0u);
    EXPECT_EQ(copy.persistentCount(), a_->onFire.persistentCount());
    e.RemoveAllListeners();
    runs = 0;
    e.Invoke();
    EXPECT_EQ(runs, 0);
}

TEST_F(SceneEvents, CallsAddedFromCodeAreChecked) {
    engine::log::Quiet quiet;
    engine::SceneEvent e;
    // Four refusals: an unknown operation, an argument for an operation that takes none, a bool
    // where a string is wanted, and a null target.
    EXPECT_FALSE(e.AddPersistentCall(engine::Ref<engine::Object>(b_), "Explode"));
    EXPECT_FALSE(e.AddPersistentCall(engine::Ref<engine::Object>(b_), "Ping", true));
    EXPECT_FALSE(e.AddPersistentCall(engine::Ref<engine::Object>(b_), "Say", true));
    EXPECT_FALSE(e.AddPersistentCall(nullptr, "Ping"));
    // An integer is accepted for a float parameter and arrives as 2.0.
    EXPECT_TRUE(e.AddPersistentCall(engine::Ref<engine::Object>(b_), "Scale", std::int64_t(2)));
    EXPECT_TRUE(e.AddPersistentCall(engine::Ref<engine::Object>(c_), "SetActive", false));
    // Refused calls were not stored, so only Scale and SetActive run.
    e.Invoke();
    EXPECT_EQ(b_->calls, (Calls{"Scale 2.000000"}));
    EXPECT_FALSE(c_->activeSelf());
}

TEST_F(SceneEvents, ACallMaySwitchOffTheObjectFiringIt) {
    ASSERT_TRUE(b_->onFire.AddPersistentCall(engine::Ref<engine::Object>(&b_->gameObject()), "SetActive", false));
    ASSERT_TRUE(b_->onFire.AddPersistentCall(engine::Ref<engine::Object>(b_), "Ping"));
    b_->onFire.Invoke();
    // Switching off the firing object does not cut the run short: the Ping after SetActive still
    // arrives.
    EXPECT_EQ(b_->calls, (Calls{"Ping"}));
    EXPECT_FALSE(b_->gameObject().activeSelf());
}

}  // namespace
}  // namespace reflect_test
