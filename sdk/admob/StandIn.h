#pragma once
// What the app host tells the AdMob stand-in before the game starts the SDK: the behaviour
// profile and the run seed. WaitForCallbacks lets a host or test wait until the callback
// thread has run everything handed to it.
#include <cstdint>
#include <string>
#include <utility>

namespace sdk::admob {

struct StandInOptions {
    std::string profile = "assets/sdk/admob.json";
    std::uint64_t seed = 1;
};

class StandIn {
  public:
    static void Configure(StandInOptions options) { options_ = std::move(options); }
    static const StandInOptions& options() { return options_; }
    static void WaitForCallbacks();

  private:
    static inline StandInOptions options_;
};

}  // namespace sdk::admob
