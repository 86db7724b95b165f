#pragma once
// The device the game runs on, as its profile describes it, and the device's services: haptics,
// opening links, the notification permission, deep links. Class-wide, main thread only;
// Update() delivers the asynchronous answers.
#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/device/DeviceProfile.h"

namespace engine {

class World;

enum class HapticType { Light, Medium, Heavy };

class Device {
  public:
    // Reads a profile and makes it current, network state included.
    static void Load(const std::string& path);
    static void Apply(DeviceProfile profile);
    static const DeviceProfile& profile();

    static void Vibrate(HapticType type);

    // Only http, https and market links are accepted; returns whether the link was.
    static bool OpenURL(std::string_view url);
    static bool OpenStorePage(std::string_view applicationId);
    // Where accepted links go (a window build: SystemUrlOpener). Without one they are only
    // logged and traced.
    using UrlOpener = std::function<void(const std::string& url)>;
    static void SetUrlOpener(UrlOpener opener);

    // Answered from the profile at the first Update at least permissionAnswerDelay later.
    static void RequestNotificationPermission(std::function<void(bool granted)> onAnswer);

    // The link the app was opened with, or the last one that reached it while running.
    static const std::string& absoluteURL();
    static void ActivateDeepLink(std::string url);
    static inline Event<const std::string&> deepLinkActivated;

    static void Update(double now);  // real seconds
    // Runs Update in the world's Input phase every frame, on the world's real time.
    static std::uint32_t Attach(World& world);
    // Default profile, nothing pending, no opener (tests).
    static void Reset();
};

std::string_view HapticTypeName(HapticType type);
// http, https or market, with no spaces or control characters.
bool IsOpenableUrl(std::string_view url);

// Hands links to xdg-open as one argument, never through a shell; reaps finished openers.
class SystemUrlOpener {
  public:
    void operator()(const std::string& url);

  private:
    std::vector<pid_t> children_;
};

}  // namespace engine
