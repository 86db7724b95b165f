#pragma once
// Facebook SDK start-up and app activation; one per run on the persistent object "VornFacebook".
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "toolkit/analytics/EventParam.h"
#include "toolkit/common/PersistentLazySingleton.h"

namespace engine {
class Texture;
}

namespace VornToolKit {

class VornFacebook : public PersistentLazySingleton<VornFacebook> {
  public:
    // Once per run: initialises the SDK (or activates the app when it already is) and enables
    // advertiser tracking. While the SDK's own UI hides the game, game time stops.
    static void Initialize();

    // App events (entries without a value are left out); nothing in the game sends them.
    void LogEvent(std::string_view eventName);
    void LogEvent(std::string_view eventName, std::string_view paramName, const ParamValue& paramValue);
    void LogEvent(std::string_view eventName, std::span<const EventParam> parameters);
    void LogEvent(std::string_view eventName, double valueToSum, std::span<const EventParam> parameters);

    // Shares through the SDK's dialog; failures are logged and swallowed.
    void ShareLink(const std::string& url, const std::string& title = "",
                   const std::string& description = "", const std::string& photoUrl = "");
    // What the main camera shows now, as a photo post.
    void ShareScreenshot(const std::string& caption = "");
    void ShareCustomImage(const engine::Texture& image, const std::string& caption = "");

  private:
    static inline std::uint64_t initializedRun_ = 0;
};

}  // namespace VornToolKit
