#pragma once
// Values the AppLovin MAX SDK hands out: advert information, errors, rewards, the SDK
// configuration, and the positions of banners and MRECs.
#include <string>

namespace sdk::applovin {

struct AdInfo {
    std::string AdUnitIdentifier;
    std::string AdFormat;  // "INTER", "REWARDED", "APPOPEN", "BANNER", "MREC"
    std::string NetworkName;  // e.g. "AppLovin", "Google AdMob", "Unity Ads"
    std::string NetworkPlacement;
    std::string Placement;  // the placement the show passed, or the banner's
    std::string CreativeIdentifier;
    double Revenue = -1;  // US dollars; -1 before an impression
    std::string RevenuePrecision;  // "publisher_defined", "exact", "estimated", "undefined"
    std::string CountryCode;
    std::string ToString() const;
};

enum class ErrorCode {
    Unspecified = -1,
    NoFill = 204,
    AdLoadFailed = -5001,
    AdDisplayFailed = -4205,
    NetworkError = -1000,
    NetworkTimeout = -1001,
    NoNetwork = -1009,
    FullscreenAdAlreadyShowing = -23,
    FullscreenAdNotReady = -24,
    DontKeepActivitiesEnabled = -5602,
    InvalidAdUnitId = -5603,
};
// Member name of a code ("NoFill", ...), or "Unspecified" for a code with none.
const char* ErrorCodeName(ErrorCode code);

struct ErrorInfo {
    ErrorCode Code = ErrorCode::Unspecified;
    std::string Message;
    int MediatedNetworkErrorCode = 0;
    std::string MediatedNetworkErrorMessage;
    std::string ToString() const;
};

struct Reward {
    std::string Label = "coins";
    int Amount = 1;
};

enum class ConsentDialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };

struct SdkConfiguration {
    bool IsSuccessfullyInitialized = false;
    std::string CountryCode;  // two letters, upper case
    applovin::ConsentDialogState ConsentDialogState = applovin::ConsentDialogState::Unknown;
    bool IsTestModeEnabled = false;
};

enum class BannerPosition { TopLeft, TopCenter, TopRight, Centered, CenterLeft, CenterRight, BottomLeft, BottomCenter, BottomRight };
using AdViewPosition = BannerPosition;

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

// Where a banner or MREC is on screen, in pixels from the top-left corner.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
};

}  // namespace sdk::applovin
