/*
 * Turns advert and error values into one-line text for people to read. The two ToString methods
 * print most fields by name, while ErrorCodeName maps a code to its enumerator's name.
 */
#include "sdk/applovin/MaxTypes.h"

#include <sstream>

namespace sdk::applovin {

std::string AdInfo::ToString() const {
    std::ostringstream out;
    // The stream keeps its default six significant digits, so a Revenue of 0.0123456789 prints as
    // 0.0123457. CountryCode is left out.
    out << "[AdInfo adUnitIdentifier: " << AdUnitIdentifier << ", adFormat: " << AdFormat
        << ", networkName: " << NetworkName << ", networkPlacement: " << NetworkPlacement
        << ", placement: " << Placement << ", creativeIdentifier: " << CreativeIdentifier
        << ", revenue: " << Revenue << ", revenuePrecision: " << RevenuePrecision << "]";
    return out.str();
}

const char* ErrorCodeName(ErrorCode code) {
    switch (code) {
        case ErrorCode::Unspecified: return "Unspecified";
        case ErrorCode::NoFill: return "NoFill";
        case ErrorCode::AdLoadFailed: return "AdLoadFailed";
        case ErrorCode::AdDisplayFailed: return "AdDisplayFailed";
        case ErrorCode::NetworkError: return "NetworkError";
        case ErrorCode::NetworkTimeout: return "NetworkTimeout";
        case ErrorCode::NoNetwork: return "NoNetwork";
        case ErrorCode::FullscreenAdAlreadyShowing: return "FullscreenAdAlreadyShowing";
        case ErrorCode::FullscreenAdNotReady: return "FullscreenAdNotReady";
        case ErrorCode::DontKeepActivitiesEnabled: return "DontKeepActivitiesEnabled";
        case ErrorCode::InvalidAdUnitId: return "InvalidAdUnitId";
    }
    // Reached when an integer outside the enumerators was cast to ErrorCode, such as 7.
    return "Unspecified";
}

std::string ErrorInfo::ToString() const {
    // The code appears as its number, not its name: NoFill gives "code: 204".
    return "[ErrorInfo code: " + std::to_string(static_cast<int>(Code)) + ", message: " + Message +
           ", mediatedNetworkErrorCode: " + std::to_string(MediatedNetworkErrorCode) +
           ", mediatedNetworkErrorMessage: " + MediatedNetworkErrorMessage + "]";
}

}  // namespace sdk::applovin
