/*
 * Checks that the queue runs a call at once on the main thread, holds calls from another thread in
 * posting order until Drain, and discards calls once it is closed.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "toolkit/ads/MainThreadQueue.h"

namespace vorn::testing {
namespace {

TEST(MainThreadQueueTest, CallsFromAnotherThreadWaitForTheDrainAndAClosedQueueDropsThem) {
    VornToolKit::MainThreadQueue queue;
    std::vector<int> ran;
    queue.Post([&] { ran.push_back(0); });
    EXPECT_EQ(ran, std::vector<int>{0}) << "on the main thread a call runs at once";
    std::thread worker([&] {
        for (int i = 1; i <= 100; ++i) queue.Post([&ran, i] { ran.push_back(i); });
    });
    worker.join();
    EXPECT_EQ(ran.size(), 1u);
    queue.Drain();
    ASSERT_EQ(ran.size(), 101u);
    for (int i = 0; i <= 100; ++i) EXPECT_EQ(ran[i], i);
    // The join comes before Close, so this call is already waiting when the queue closes; the
    // later Drain must not run it.
    std::thread late([&] { queue.Post([&] { ran.push_back(-1); }); });
    late.join();
    queue.Close();
    queue.Drain();
    queue.Post([&] { ran.push_back(-2); });
    EXPECT_EQ(ran.size(), 101u);
}

}  // namespace
}  // namespace vorn::testing
