#pragma once
// Remotely tunable values: toolkit values with fixed keys, copied into typed fields after every
// load, and custom key/value texts registered by the game and the settings, read through typed
// getters. Registers the defaults, probes connectivity, fetches and activates once per run, and
// signals exactly once that the values are final (OnRemoteFetchDoneEvent).
//
// Life cycle, driven by the Firebase bootstrap: SetDefault... registrations, Initialize(),
// then InitializeRemote() when Firebase is available, else SetFetchDone().
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "toolkit/remoteconfig/AdKey.h"
#include "toolkit/remoteconfig/AdSettingsDefaults.h"
#include "toolkit/remoteconfig/CustomRemoteConfig.h"
#include "toolkit/remoteconfig/RemoteConfigService.h"

namespace VornToolKit {

class VornRemoteConfig : public engine::Behaviour {
  public:
    // Where Initialize takes the advert settings from; the ad layer sets it. Nothing (or no
    // loader) is the "not properly configured" error.
    using AdSettingsLoader = std::function<std::optional<AdSettingsDefaults>()>;
    static inline AdSettingsLoader adSettingsLoader;

    bool EnableDebug = false;
    bool IsFirebaseInitialized = false;  // copied by the Firebase bootstrap
    bool IsFetchDone() const { return isFetchDone_; }
    bool IsFetchSuccess() const { return isFetchSuccess_; }
    // Raised once, when the values are final.
    engine::Event<> OnRemoteFetchDoneEvent;

    // Toolkit values (read by the ad layer only when IsFetchSuccess).
    bool NotificationPermissionsAndroid = false;
    bool EnableShowLoadingAds = false;
    bool EnableCustomLoadingShow = false;
    float TimeShowLoadingAds = 0;
    float IntervalAppOpenFromStart = 0;
    float IntervalBetweenAppOpen = 0;
    float IntervalBetweenAppOpenInterstitial = 0;
    float IntervalBetweenAppOpenRewarded = 0;
    float IntervalInterstitialFromStart = 0;
    float IntervalBetweenInterstitial = 0;
    float IntervalBetweenInterstitialRewarded = 0;
    float IntervalBetweenInterstitialAppOpen = 0;
    bool RemoveNativeAdsWhenRemoveAds = false;
    std::int32_t MaxRetryLoadAd = 0;
    float WaitAdditionRetryLoadAd = 0;
    std::string BannerType = "Adaptive";
    std::string BannerPosition = "Bottom";
    bool UseCollapsibleBanner = true;
    float IntervalCollapsibleBannerFromStart = 60;
    bool HideBannerWhenShowAppOpen = true;
    bool HideBannerWhenShowInterstitial = true;
    bool HideBannerWhenShowRewarded = true;
    float IntervalBetweenCollapsibleBanner = 0;
    std::string MrecPosition = "BottomCenter";
    std::optional<AdKey> AdmobKey, ApplovinKey;
    std::string AdOrderJson, RateOrderJson;

    // Registration of custom defaults; false for an empty or already registered key. Only
    // registrations made before Initialize are read.
    bool SetDefault(std::string_view key, std::string_view value);
    bool SetDefault(std::string_view key, const char* value) {
        return SetDefault(key, std::string_view(value));
    }
    bool SetDefault(std::string_view key, int value);
    bool SetDefault(std::string_view key, bool value);
    bool SetDefault(std::string_view key, std::int64_t value);
    bool SetDefault(std::string_view key, float value);
    bool SetRuntimeCustomConfig(std::string_view key, std::string_view value);

    // Typed reads of custom values. An unregistered key gives the type's zero value. A value
    // that does not read as the type is logged, naming the key, and its registered default is
    // used instead (zero when that does not read either).
    std::int32_t GetIntCustomConfig(std::string_view key) const;
    std::int64_t GetLongCustomConfig(std::string_view key) const;
    double GetDoubleCustomConfig(std::string_view key) const;
    float GetFloatCustomConfig(std::string_view key) const;
    std::string GetStringCustomConfig(std::string_view key) const;
    bool GetBoolCustomConfig(std::string_view key) const;

    void Initialize();
    void InitializeRemote();
    void SetFetchDone();

    // The service used by InitializeRemote; when none is set, the Firebase app's.
    void SetService(std::unique_ptr<RemoteConfigService> service) { service_ = std::move(service); }

  private:
    struct Entry {
        CustomRemoteConfig config;
        std::string registered;  // the default, kept for values that do not read
    };
    const Entry* FindCustom(std::string_view key) const;
    template <class T>
    T ReadCustom(std::string_view key, std::string_view kind,
                 std::optional<T> (*parse)(std::string_view)) const;
    void Debug(std::string_view line) const;
    void DebugProcess(std::string_view name, std::string_view msg) const;

    std::vector<rc::ConfigKeyValue> BuildDefaults() const;
    engine::Routine ProbeThenFetch();
    void Fetch();
    void OnFetchEnded(const sdk::firebase::Future<void>& task);
    void OnActivated(const sdk::firebase::Future<bool>& task);
    engine::Routine FetchGuard();
    void LoadToolkitValues();
    void LoadCustomValues();
    void LoadValuesAndFinish();

    std::vector<CustomRemoteConfig> runtimeCustomRemoteConfigs;
    std::vector<Entry> customRemoteConfigs;
    std::optional<AdSettingsDefaults> adSettings;
    bool isSetFetchDone = false;
    bool isFetchDone_ = false;
    bool isFetchSuccess_ = false;
    std::unique_ptr<RemoteConfigService> service_;
};

}  // namespace VornToolKit
