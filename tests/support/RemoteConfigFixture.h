#pragma once
// A VornRemoteConfig on the virtual clock, with the loopback backend serving the probe and the
// remote document, the Firebase stand-in pointed at it, and ad settings from a test loader.
// Header-only: link toolkit_remoteconfig, sdk_backend and engine_web.
#include <memory>
#include <string>

#include "engine/core/Time.h"
#include "engine/web/Network.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/LineCapture.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/TempAssets.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace vorn::testing {

// Forwards to another service; GetInfo and the defaults can be watched or overridden.
class WrappedRemoteService : public VornToolKit::RemoteConfigService {
  public:
    // Takes ownership of the inner service. Calls are passed on after their arguments are
    // recorded, so a test can check what was asked for without changing the outcome.
    explicit WrappedRemoteService(std::unique_ptr<VornToolKit::RemoteConfigService> inner)
        : inner_(std::move(inner)) {}
    sdk::firebase::Future<void> SetDefaults(
        const std::vector<VornToolKit::rc::ConfigKeyValue>& defaults) override {
        registered = defaults;
        return inner_->SetDefaults(defaults);
    }
    sdk::firebase::Future<void> SetConfigSettings(VornToolKit::rc::ConfigSettings s) override {
        settings = s;
        return inner_->SetConfigSettings(s);
    }
    sdk::firebase::Future<void> Fetch(std::uint64_t cacheExpirationSeconds) override {
        fetchCacheExpiration = cacheExpirationSeconds;
        return inner_->Fetch(cacheExpirationSeconds);
    }
    sdk::firebase::Future<bool> Activate() override { return inner_->Activate(); }
    VornToolKit::rc::ConfigInfo GetInfo() const override {
        VornToolKit::rc::ConfigInfo info = inner_->GetInfo();
        // Overrides the status alone; the other fields stay as the inner service gave them.
        // Clearing reportPending brings the real status back on the next call.
        if (reportPending) info.last_fetch_status = VornToolKit::rc::LastFetchStatus::Pending;
        return info;
    }
    std::string GetString(std::string_view key, VornToolKit::rc::ValueInfo* info) const override {
        return inner_->GetString(key, info);
    }
    bool GetBoolean(std::string_view key, VornToolKit::rc::ValueInfo* info) const override {
        return inner_->GetBoolean(key, info);
    }
    std::int64_t GetLong(std::string_view key, VornToolKit::rc::ValueInfo* info) const override {
        return inner_->GetLong(key, info);
    }

    std::vector<VornToolKit::rc::ConfigKeyValue> registered;
    VornToolKit::rc::ConfigSettings settings;
    // Stays 99 until Fetch is called, so an expiration of 0 can be told from no call.
    std::uint64_t fetchCacheExpiration = 99;
    bool reportPending = false;

  private:
    std::unique_ptr<VornToolKit::RemoteConfigService> inner_;
};

// Owns the backend, the app and the asset folder for one test; the component itself lives in the
// world and is reached through remote_.
class RemoteConfigTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::Network::SetReachable(true);
        // Two authored entries, one of them named "shared" so that a test can serve a remote value
        // under the same key.
        assets_.Write("FirebaseSettingsData", R"({"notificationPermissionsAndroid": true,
            "CustomRemoteConfigs": [{"key": "authored_only", "value": "a"}, {"key": "shared", "value": "authored"}]})");
        sdk::backend::BackendOptions options;
        // Write returns the file's full path, which goes to the backend before it starts. Serve
        // later rewrites this same file, so the path stays good for the whole test.
        options.remoteConfigPath =
            assets_.folder().Write("remote_config.json", R"({"entries": {}})");
        net_ = std::make_unique<LoopbackBackend>(world(), options);
        // An empty base means there is no address to build URLs from, so SetUp stops here.
        ASSERT_FALSE(net_->base().empty());
        VornToolKit::VornCommonConfig::SetProbeBaseUrl(net_->base());
        // Needs net_, because Profile builds the document's URL from the backend's base.
        Profile(R"({"remoteConfig": {"latency": 0.3, "activateLatency": 0.05}})");

        // A static hook, set before the component is created and cleared in TearDown because the
        // lambda would otherwise stay in place for later tests.
        VornToolKit::VornRemoteConfig::adSettingsLoader = [] {
            VornToolKit::AdSettingsDefaults ad;
            ad.IntervalBetweenInterstitial = 20;
            ad.bannerType = "SmartBanner";
            ad.hideBannerWhenShowRewarded = true;
            ad.MaxRetryLoadAd = 4;
            return std::optional(ad);
        };
        NewRemote();
    }
    void TearDown() override {
        // The app goes first, then the world with its component, then the backend handle. The
        // settings below are static, so they would leak into the next test if left changed.
        app_.reset();
        HeadlessTest::TearDown();
        net_.reset();
        VornToolKit::VornRemoteConfig::adSettingsLoader = nullptr;
        VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
        VornToolKit::VornCommonConfig::EnableInternetConnection = true;
        VornToolKit::VornCommonConfig::IntervalCheckInternetConnection = 30;
        engine::Network::SetReachable(true);
    }

    // A fresh component in debug mode, its fetch-done signals counted.
    VornToolKit::VornRemoteConfig& NewRemote() {
        // Call this again after NewWorld, since remote_ would still point to the old world's
        // component.
        remote_ = &Make("VornFirebase").AddComponent<VornToolKit::VornRemoteConfig>();
        remote_->EnableDebug = true;
        // The counter is shared: a handler left on an earlier component that is still alive would
        // add to it too.
        fetchDone_ = 0;
        remote_->OnRemoteFetchDoneEvent.Add([this] {
            ++fetchDone_;
            doneAt_ = engine::Time::unscaledTime();
        });
        return *remote_;
    }
    // Replaces the stand-in's behaviour profile and its app.
    void Profile(const std::string& json) {
        sdk::firebase::StandInOptions o;
        o.profile = assets_.folder().Write("firebase.json", json);
        o.remoteConfigUrl = net_->Url(sdk::backend::kRemoteConfigRoute);
        sdk::firebase::StandIn::Configure(o);
        // The old app is destroyed before the new one is created; assigning directly would have
        // both alive during Create.
        app_.reset();
        app_ = sdk::firebase::App::Create();
    }
    // Takes a whole JSON object as text: {"shared": "x"} is written as {"entries": {"shared":
    // "x"}}.
    void Serve(const std::string& entries) {
        assets_.folder().Write("remote_config.json", R"({"entries": )" + entries + "}");
    }
    // The stand-in's service, watched.
    WrappedRemoteService& Wrap() {
        auto wrapped =
            std::make_unique<WrappedRemoteService>(VornToolKit::FirebaseRemoteConfigService());
        // The reference is taken before the pointer is moved away. The object keeps its address,
        // and the reference lasts as long as the component keeps this service.
        WrappedRemoteService& w = *wrapped;
        remote_->SetService(std::move(wrapped));
        return w;
    }
    // Initialize and InitializeRemote, then steps until fetch done (false after `seconds`).
    bool Run(double seconds = 8) {
        remote_->Initialize();
        // Taken between the two calls, so doneAt_ - startedAt_ leaves out Initialize and covers
        // InitializeRemote up to the signal.
        startedAt_ = engine::Time::unscaledTime();
        remote_->InitializeRemote();
        // fetchDone_ is not cleared here: after one successful run, the condition already holds
        // for a second Run unless NewRemote is called in between.
        return world().StepUntil([this] { return fetchDone_ > 0; }, seconds);
    }

    TempAssets assets_{"remote"};
    std::unique_ptr<LoopbackBackend> net_;
    std::unique_ptr<sdk::firebase::App> app_;
    VornToolKit::VornRemoteConfig* remote_ = nullptr;
    int fetchDone_ = 0;
    double doneAt_ = -1, startedAt_ = 0;
};

}  // namespace vorn::testing
