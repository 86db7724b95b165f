#pragma once
// What the app host tells the Adjust stand-in before the game starts the SDK: the behaviour
// profile and the run seed.
#include <cstdint>
#include <string>
#include <utility>

namespace sdk::adjust {

struct StandInOptions {
    std::string profile = "assets/sdk/adjust.json";
    std::uint64_t seed = 1;
};

class StandIn {
  public:
    static void Configure(StandInOptions options) { options_ = std::move(options); }
    static const StandInOptions& options() { return options_; }

  private:
    static inline StandInOptions options_;
};

}  // namespace sdk::adjust
