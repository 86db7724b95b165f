#pragma once
// What the mediation core asks of a network adapter. Adapters are components on the core's
// scene object. A callback handed to an adapter runs at most once; an adapter that does not
// serve a format answers "not available" and ignores its show and load operations.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "toolkit/ads/AdRecords.h"
#include "toolkit/ads/AdSettings.h"
#include "toolkit/ads/AdTypes.h"

namespace VornToolKit {

class ICustomAds : public engine::Behaviour {
  public:
    using Done = std::function<void()>;
    using Rewarded = std::function<void(bool rewarded)>;
    using ClosedBy = std::function<void(std::string network)>;
    using Displayed = std::function<void(bool displayed)>;

    // Starts the network once; later calls only refresh the settings copied from the core.
    virtual void InitializeAds(UserConsent consent, UserConsent ccpaConsent,
                               const std::vector<PlatformSettings>& platforms) = 0;

    virtual void LoadNativeAd() = 0;
    virtual bool IsNativeAdAvailable() = 0;
    virtual void NativeAdRegisterViewObject(engine::GameObject& view) = 0;
    virtual void NativeAdRegisterViewObject(NativeAdComponentType type, engine::GameObject& view) = 0;
    virtual std::optional<NativeAdData> GetNativeAdData() = 0;

    virtual bool IsAppOpenAvailable() = 0;
    virtual void ShowAppOpenAd() = 0;
    virtual void ShowAppOpenAd(Done closed) = 0;

    virtual bool IsRewardVideoAvailable() = 0;
    virtual void ShowRewardVideo(Rewarded complete) = 0;
    virtual void ShowRewardVideo(Rewarded complete, std::string_view placement) = 0;

    virtual bool IsInterstitialAvailable() = 0;
    virtual void ShowInterstitial(Done closed) = 0;
    virtual void ShowInterstitial(Done closed, std::string_view placement) = 0;
    virtual void ShowInterstitial(ClosedBy closed) = 0;

    virtual bool IsBannerAvailable() = 0;
    virtual void ShowBanner(Displayed result) = 0;
    virtual void HideBanner() = 0;
    virtual void ForceReloadBanner() = 0;
    virtual void DestroyBanner() = 0;
    virtual bool BannerAlreadyUsed() = 0;
    virtual void ResetBannerUsage() = 0;

    virtual bool IsMrecAvailable() = 0;
    virtual void ShowMRec() = 0;
    virtual void HideMRec() = 0;
    virtual void DestroyMrec() = 0;

    virtual void UpdateConsent(UserConsent consent, UserConsent ccpaConsent) = 0;
    virtual bool HasBuiltInConsentWindow() = 0;
    // The callback runs when the network's consent flow is over, whatever the answer.
    virtual void ShowBuiltInConsentWindow(Done done) = 0;

    // Pixels; 0 or less when the adapter knows no banner height.
    virtual float BannerHeight() = 0;
    virtual SupportedAdvertisers SupportedAdvertiser() = 0;
    virtual std::string InterstitialId() = 0;
    virtual std::string RewardedId() = 0;
    virtual std::string AppOpenId() = 0;

    // The adapter's text form in debug lines.
    std::string ToString() { return engine::EnumToString(SupportedAdvertiser()) + " adapter"; }
};

}  // namespace VornToolKit
