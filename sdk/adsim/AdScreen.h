#pragma once
// What the player sees of the ad SDKs: one full-screen test advert at a time (labelled with its
// network and format, a countdown, a close button once the countdown ends), and banner / MREC
// boxes at their places. Drawn with the engine's UI above everything. Headless the full-screen
// advert closes by itself once watched to its end; in a window a player closes it. Main thread.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace sdk::adsim {

struct FullScreenShow {
    std::string network;  // "AdMob", "AppLovin MAX"
    std::string format;  // "Interstitial", "Rewarded", "App open"
    double watchTime = 15;
    double closeButtonAfter = 5;
    std::function<void()> clicked;
    // Exactly once; watched: the advert ran to its end before it closed.
    std::function<void(bool watched)> closed;
};

class AdScreen {
  public:
    // False while another full-screen advert is on screen.
    static bool ShowFullScreen(FullScreenShow show);
    static bool fullScreenShowing();
    static std::string fullScreenLabel();  // "AdMob Interstitial", or empty
    // The player's close button; false (with why) without an advert or before the countdown ends.
    static bool PressClose(std::string& why);
    static bool Click(std::string& why);
    // Seconds until the close button shows; 0 once it does.
    static double countdown();

    // A banner or MREC box, in screen pixels from the top-left corner, drawn while visible.
    static void PutView(std::uint64_t key, const std::string& label, engine::Rect pixels, bool visible);
    static void RemoveView(std::uint64_t key);
    static bool viewVisible(std::uint64_t key);
    // A collapsible banner opens expanded over the game, with a collapse control; collapsing it
    // (the player, or CollapseView) runs `collapsed` once.
    static void ExpandView(std::uint64_t key, std::function<void()> collapsed);
    static bool viewExpanded(std::uint64_t key);
    static bool CollapseView(std::uint64_t key);
    static std::uint64_t NewViewKey();

    // A window host turns this off: a player closes the advert (default: on, headless).
    static void SetAutoClose(bool autoClose);
};

// The scenario steps "ad wait [timeout S]", "ad close", "ad click" (the app host adds them).
void AddScenarioSteps();

}  // namespace sdk::adsim
