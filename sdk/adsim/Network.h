#pragma once
// One simulated ad network for one run: its profile, what each load and show turns into (fill,
// latency, errors, scripted steps, under the run seed), the deliveries it owes on the engine
// clock and the thread its caller's callbacks run on.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>

#include "sdk/adsim/CallbackThread.h"
#include "sdk/adsim/NetworkProfile.h"
#include "sdk/standin/Deliveries.h"

namespace sdk::adsim {

struct LoadOutcome {
    bool filled = true;
    double latency = 0;
    ErrorProfile error;  // when not filled
    std::string adSource;
    int number = 0;  // the n-th load of its format
};

struct ShowOutcome {
    bool fails = false;
    ErrorProfile error;
    double watchTime = 0;
    double closeButtonAfter = 0;
    double rewardAfterClose = -1;  // -1: the reward comes as the advert ends
    bool repeatCallbacks = false;
    double revenue = 0;
    int number = 0;
};

class Network {
  public:
    Network(std::string name, NetworkProfile profile, std::uint64_t seed);

    const std::string& name() const { return name_; }
    const NetworkProfile& profile() const { return profile_; }
    LoadOutcome NextLoad(Format format);
    ShowOutcome NextShow(Format format);
    // A number from the network's own stream (seeded ids, picks).
    std::uint64_t Draw();

    // The SDK's side of a delivery, on the main thread after `seconds` of the engine clock.
    void After(double seconds, std::function<void()> sdkSide);
    // The caller's side: on the main thread now, or on the callback thread when the profile asks
    // for it and the caller has not asked for the main thread. Dropped once `gate` is closed.
    void Raise(const std::shared_ptr<Gate>& gate, std::function<void()> callerSide);
    void SetMainThread(bool mainThread) { mainThread_ = mainThread; }
    bool mainThread() const { return mainThread_; }
    void WaitForCallbacks() { thread_.Wait(); }
    bool onWorker() const { return profile_.workerThreadCallbacks && !mainThread_; }

  private:
    const ScriptStep* Scripted(Format format, const char* on, int number) const;

    std::string name_;
    NetworkProfile profile_;
    std::mt19937_64 random_;
    std::map<Format, int> loads_, shows_;
    bool mainThread_ = false;
    standin::Deliveries deliveries_;
    CallbackThread thread_;  // last: stops before what its calls may use goes
};

}  // namespace sdk::adsim
