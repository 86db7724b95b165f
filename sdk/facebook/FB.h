#pragma once
// The Facebook SDK, as the real one's static FB API: Init (completing on the main thread after
// the profile's latency), ActivateApp, and the hide-game callback the SDK calls while its own UI
// covers the game. Every call is traced as kind "facebook" with "call"; the app id appears
// masked only and the client token never.
#include <functional>

namespace sdk::facebook {

class FB {
  public:
    using InitDelegate = std::function<void()>;
    using HideUnityDelegate = std::function<void(bool isGameShown)>;

    // onInitComplete runs whether or not it worked: IsInitialized tells. A second Init is
    // ignored (logged).
    static void Init(InitDelegate onInitComplete = {}, HideUnityDelegate onHideUnity = {});
    static bool IsInitialized();
    // Needs a completed Init; refused (logged) before.
    static void ActivateApp();

    class Mobile {
      public:
        static void SetAdvertiserTrackingEnabled(bool enabled);
    };
};

}  // namespace sdk::facebook
