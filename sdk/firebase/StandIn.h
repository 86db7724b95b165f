#pragma once
// What the app host tells the Firebase stand-in before the game creates its app: the behaviour
// profile, the run seed, where the player's data lives and the endpoints it talks to (normally
// the embedded local backend's).
#include <cstdint>
#include <filesystem>
#include <string>

#include "sdk/firebase/App.h"

namespace sdk::firebase {

struct StandInOptions {
    std::string profile = "assets/sdk/firebase.json";
    std::filesystem::path dataFolder;  // empty: the analytics queue lives in memory only
    std::string remoteConfigUrl;       // used when the profile names no endpoint
    std::string analyticsUrl;          // idem; empty with neither: events stay queued
    std::uint64_t seed = 1;
    AppOptions app;  // what App::Create() uses
};

class StandIn {
  public:
    static void Configure(StandInOptions options) { options_ = std::move(options); }
    static const StandInOptions& options() { return options_; }

  private:
    static inline StandInOptions options_;
};

}  // namespace sdk::firebase
