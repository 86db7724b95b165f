#pragma once
// The Facebook SDK, as the real one's static FB API: Init (completing on the main thread after
// the profile's latency), ActivateApp, and the hide-game callback the SDK calls while its own UI
// covers the game. Every call is traced as kind "facebook" with "call"; the app id appears
// masked only and the client token never.
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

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

    using Parameters = std::vector<std::pair<std::string, std::string>>;
    // An app event, with an optional value to sum; needs a completed Init (refused, logged).
    static void LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum = {},
                            const Parameters& parameters = {});

    struct ShareResult {
        bool cancelled = false;
        std::string postId;
        std::string error;  // empty when it worked
    };
    using ShareDelegate = std::function<void(const ShareResult&)>;
    // The share dialog; its result comes later on the main thread (an error before Init).
    static void ShareLink(const std::string& contentURL, const std::string& contentTitle = "",
                          const std::string& contentDescription = "", const std::string& photoURL = "",
                          ShareDelegate callback = {});
    // A photo post of an image of width × height pixels with a caption.
    static void SharePhoto(int width, int height, const std::string& caption, ShareDelegate callback = {});

    class Mobile {
      public:
        static void SetAdvertiserTrackingEnabled(bool enabled);
    };
};

}  // namespace sdk::facebook
