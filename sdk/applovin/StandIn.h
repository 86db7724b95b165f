#pragma once
// What the app host tells the MAX stand-in before the game starts the SDK: the behaviour
// profile, the run seed and the SDK key: a build setting of the app, given here or read from the
// app settings file ({"sdkKey": "..."}); never logged in clear.
#include <cstdint>
#include <string>
#include <utility>

namespace sdk::applovin {

struct StandInOptions {
    std::string profile = "assets/sdk/applovin.json";
    std::uint64_t seed = 1;
    std::string sdkKey;
    std::string appSettings = "assets/sdk/applovin-app.json";  // read when sdkKey is empty
};

class StandIn {
  public:
    static void Configure(StandInOptions options) { options_ = std::move(options); }
    static const StandInOptions& options() { return options_; }
    static void WaitForCallbacks();

  private:
    static inline StandInOptions options_;
};

}  // namespace sdk::applovin
