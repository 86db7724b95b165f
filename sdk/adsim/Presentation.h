#pragma once
// The course of one full-screen show, the same for every simulated network: a show failure
// (from the profile or because another advert is on screen), or the advert on screen, its
// impression and revenue, clicks, the reward only when watched to its end (at the end, or a
// scripted time after the close), and the close. The SDK's side of each step, on the main thread.
#include <functional>
#include <string>

#include "sdk/adsim/Network.h"

namespace sdk::adsim {

struct FullScreenEvents {
    std::function<void(const ErrorProfile& error)> failedToShow;
    std::function<void()> displayed;
    std::function<void(double revenue)> paid;
    std::function<void()> clicked;
    std::function<void()> rewarded;  // rewarded adverts
    std::function<void()> closed;
};

// `networkLabel` and the format name are what the overlay shows ("AdMob Rewarded").
void PresentFullScreen(Network& network, Format format, const std::string& networkLabel,
                       FullScreenEvents events);

const char* FormatLabel(Format format);  // "Interstitial", "Rewarded", "App open", ...

}  // namespace sdk::adsim
