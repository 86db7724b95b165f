/*
 * Checks on which thread AdMob callbacks run and what destroying an advert does to callbacks under
 * way or queued. The profile asks for worker-thread delivery; a load reports the thread its
 * completion ran on, and a deliberately slow listener gives Destroy a call to collide with.
 * Simulated time starts the callbacks, but they finish in real time, so tests must drain them
 * before reading results.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"
#include "AdMobFixture.h"

namespace vorn::testing {
namespace {

using namespace sdk::admob;

constexpr const char* kWorker = R"({"workerThreadCallbacks": true,
    "interstitial": {"latencyMin": 0.5, "latencyMax": 0.5, "watchTime": 3, "closeButtonAfter": 1}})";

class CallbackThreadTest : public AdMobTest {
  protected:
    void SetUp() override {
        AdMobTest::SetUp();
        Profile(kWorker);
    }
    // Which thread ran the load's completion.
    std::thread::id LoadCompletionThread() {
        // The completion may run on another thread, so the result is written and read under this
        // lock.
        std::mutex m;
        std::optional<std::thread::id> where;
        InterstitialAd::Load("unit", {}, [&](std::unique_ptr<InterstitialAd> a, std::optional<LoadAdError>) {
            std::lock_guard lock(m);
            where = std::this_thread::get_id();
            ad = std::move(a);
        });
        Seconds(0.6);
        // The completion holds references to the locals above, so it must have finished before
        // this function returns.
        StandIn::WaitForCallbacks();
        std::lock_guard lock(m);
        EXPECT_TRUE(where);
        return where.value_or(std::thread::id{});
    }
    std::unique_ptr<InterstitialAd> ad;
};

TEST_F(CallbackThreadTest, TheProfileMovesCallbacksOffTheMainThreadUnlessAskedNotTo) {
    EXPECT_NE(LoadCompletionThread(), std::this_thread::get_id());
    MobileAds::SetRaiseAdEventsOnMainThread(true);
    EXPECT_EQ(LoadCompletionThread(), std::this_thread::get_id());
}

// A listener that takes its time, on the callback thread.
struct Slow : FullScreenContentListener {
    // Atomic because the callback thread changes them while the test thread polls them.
    std::atomic<int> inside{0}, calls{0};
    void OnAdShowedFullScreenContent() override {
        ++inside;
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        ++calls;
        --inside;
    }
    // Impressions take the same slow path, so the queue holds two 30 ms calls after a show.
    void OnAdImpression() override { OnAdShowedFullScreenContent(); }
};

TEST_F(CallbackThreadTest, DestroyWaitsForACallInProgressAndDropsWhatIsQueued) {
    Slow slow;
    LoadCompletionThread();
    ASSERT_TRUE(ad);
    ad->SetFullScreenContentListener(&slow);
    ad->Show();
    Frames(1);  // showed and impression are handed to the callback thread
    while (slow.inside == 0 && slow.calls == 0) std::this_thread::yield();
    // The loop above has seen the first call start, so Destroy meets it in progress or just
    // finished, with the impression possibly still queued.
    ad->Destroy();
    EXPECT_EQ(slow.inside, 0) << "no call runs once Destroy has returned";
    const int calls = slow.calls;
    StandIn::WaitForCallbacks();
    EXPECT_EQ(slow.calls, calls) << "what was still queued is dropped";
}

}  // namespace
}  // namespace vorn::testing
