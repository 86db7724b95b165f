#pragma once
// What the app host tells the Facebook stand-in (the app's Facebook settings and the behaviour
// profile), and the hook a test uses to have the SDK's UI hide or show the game.
#include <string>
#include <utility>

namespace sdk::facebook {

struct StandInOptions {
    std::string profile = "assets/sdk/facebook.json";
    std::string appId = "000000000000000";
    std::string clientToken;  // never logged or traced
};

class StandIn {
  public:
    static void Configure(StandInOptions options) { options_ = std::move(options); }
    static const StandInOptions& options() { return options_; }
    // The SDK's UI covers (true) or uncovers the game; the hide callback hears it next frame.
    static void HideGame(bool hidden);

  private:
    static inline StandInOptions options_;
};

}  // namespace sdk::facebook
