#pragma once
// Turns the ad layer's life-cycle notifications into analytics reports: each one becomes
// ADSEvent(kind, record) with the record unchanged. Installing adds handlers and keeps those
// already there.
#include <functional>

#include "toolkit/ads/Advertisements.h"

namespace VornToolKit {

struct AdEventBridgeOptions {
    bool includeMrec = true;
    // Runs before a reward-received record is reported.
    std::function<void()> beforeRewardReceived;
};

void InstallAdEventBridge(Advertisements& ads, const AdEventBridgeOptions& options = {});

// The paid-impression report of the stand-alone demonstration: a log line and one impression.
void ReportPaidImpression(const std::string& platform, const std::string& format, const AdPaidData& paid);

}  // namespace VornToolKit
