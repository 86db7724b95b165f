#pragma once
// The AppLovin MAX SDK, as the real one's static API. Every call and callback is traced (kind
// "applovin"); the SDK key appears masked only.
//
// Callbacks never run inside the call that caused them. They run on the main thread from the
// frame loop, unless the profile sets "workerThreadCallbacks": then they run on the SDK's own
// callback thread, as the real SDK's do, except after SetInvokeEventsOnMainThread(true). The
// SDK's own state (readiness, shown adverts) changes on the main thread either way; only the
// handlers run on the callback thread. Every SDK call is for the main thread (asserted): a
// handler on the SDK's thread hands its work over before calling back in.
#include <string>
#include <vector>

#include "sdk/applovin/MaxSdkCallbacks.h"
#include "sdk/applovin/MaxTypes.h"

namespace sdk::applovin {

class MaxSdk {
  public:
    // The key is the app's build setting (StandIn options); this overrides it.
    static void SetSdkKey(const std::string& sdkKey);
    // Without a valid key the initialised event reports IsSuccessfullyInitialized false.
    static void InitializeSdk();
    static bool IsInitialized();
    static SdkConfiguration GetSdkConfiguration();

    static void SetVerboseLogging(bool enabled);
    static void SetTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids);
    static void SetCreativeDebuggerEnabled(bool enabled);
    static void ShowMediationDebugger();
    static void SetInvokeEventsOnMainThread(bool mainThread);

    static void SetHasUserConsent(bool hasUserConsent);
    static bool HasUserConsent();
    static void SetIsAgeRestrictedUser(bool ageRestricted);
    static bool IsAgeRestrictedUser();
    static void SetDoNotSell(bool doNotSell);
    static bool IsDoNotSell();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId, const std::string& placement = "");

    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId, const std::string& placement = "");

    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId, const std::string& placement = "");

    // A banner loads as soon as it is created and refreshes on the profile's interval.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                        const std::string& value);
    static void SetBannerWidth(const std::string& adUnitId, float width);  // dp
    static void SetBannerPlacement(const std::string& adUnitId, const std::string& placement);
    static void SetBannerBackgroundColor(const std::string& adUnitId, Color color);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    static Rect GetBannerLayout(const std::string& adUnitId);

    static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);
    static Rect GetMRecLayout(const std::string& adUnitId);
};

class MaxSdkUtils {
  public:
    static bool IsTablet();  // smallest screen side of 600 dp or more
    static float GetScreenDensity();  // dpi / 160
};

}  // namespace sdk::applovin
