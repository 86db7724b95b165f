/*
 * Checks how an event's handlers are removed, by owner key or by handle, and what happens when a
 * handler changes the list while it is being invoked.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {

TEST(Event, KeyedHandlerAddedTwiceAndRemovedOnceStillRunsOnce) {
    Event<int> e;
    std::vector<int> calls;
    int owner = 0;
    e.Add([&](int v) { calls.push_back(v); }, &owner);
    e.Add([&](int v) { calls.push_back(v * 10); }, &owner);
    EXPECT_TRUE(e.RemoveKey(&owner));  // the most recently added one goes
    // The older handler is left and records 2; a 20 would mean that the wrong one went.
    e.Invoke(2);
    EXPECT_EQ(calls, std::vector<int>{2});
    EXPECT_TRUE(e.RemoveKey(&owner));
    EXPECT_FALSE(e.RemoveKey(&owner));
    EXPECT_TRUE(e.empty());
}

TEST(Event, HandlesRemoveExactlyTheirHandler) {
    Event<> e;
    std::string order;
    auto a = e.Add([&] { order += "a"; });
    e.Add([&] { order += "b"; });
    EXPECT_TRUE(e.Remove(a));
    EXPECT_FALSE(e.Remove(a));
    e.Invoke();
    EXPECT_EQ(order, "b");
}

TEST(Event, ChangesDuringInvokeApplyFromTheNextInvoke) {
    Event<> e;
    std::string order;
    // Captured by reference and filled in below, before the first Invoke reads it.
    engine::EventHandle second = 0;
    e.Add([&] {
        order += "1";
        e.Remove(second);               // removed before its turn: does not run
        e.Add([&] { order += "3"; });  // added now: runs next time
    });
    second = e.Add([&] { order += "2"; });
    e.Invoke();
    EXPECT_EQ(order, "1");
    order.clear();
    // The first handler adds another "3" in this round too, but that one waits, so one "3" is
    // seen.
    e.Invoke();
    EXPECT_EQ(order, "13");
}

}  // namespace
