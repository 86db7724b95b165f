#pragma once
// One advert life-cycle step as the advert layer reports it; every text may be empty.
#include <cstdint>
#include <string>

namespace VornToolKit {

struct AdEventData {
    std::string AdPlatForm;  // "Admob" or "AppLovin"
    std::string AdPlacement;
    std::string AdSource;
    std::string AdUnitName;
    std::string AdErrorMessage;   // at most 90 characters
    std::int64_t AdDuration = 0;  // ms on screen, on a close
    std::string AdFirst;          // not filled by the advert layer
    std::string InternetStatus;   // not filled by the advert layer
    std::int64_t AdDistance = 0;  // ms since the previous open or close, on an open
    std::string AdAction;         // AdsTrackingEvent member name of the step
    double AdPaidValue = 0;       // revenue, on a paid step
    std::string AdShowResult;
    std::string AdNote;
};

}  // namespace VornToolKit
