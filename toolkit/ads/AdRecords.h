#pragma once
// Plain records the ad layer hands around: the last load error of a format, the revenue of one
// paid impression and the content of a native advert. The event record itself (AdEventData)
// lives with the analytics catalogue that reports it.
#include <string>
#include <vector>

#include "toolkit/analytics/AdEventData.h"

namespace VornToolKit {

struct AdLoadFailedData {
    std::string ErrorDomain;
    std::string ErrorCode;     // the network's numeric code as decimal text
    std::string ErrorMessage;  // at most 90 characters
    std::string ErrorResponse;
    std::string InternetStatus;
};

struct AdPaidData {
    double DefaultValue = 0;  // as the network reports it (AdMob: micros; AppLovin: units)
    double Value = 0;         // currency units
    double MicroValue = 0;    // micros
    std::string CurrencyCode;
    std::string Precision;
    std::string AdUnit;
    std::string Mediation;  // the ad source that earned it
};

// Images are sprite keys.
struct NativeAdData {
    std::string IconTexture;
    std::string IconAdChoicesTexture;
    std::vector<std::string> ImageTextures;
    std::string HeadlineText, BodyText, CallToActionText, AdvertiserText, Store;
    double StarRating = 0;
};

}  // namespace VornToolKit
