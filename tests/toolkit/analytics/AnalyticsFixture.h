#pragma once
// Runs of the game on the virtual clock for the analytics layer: each Launch() is a new process
// (a new World, the same key-value store file reopened), with the settings records in a folder
// of the test's own, the loopback backend answering the probe and the remote document, and the
// Firebase, Adjust and Facebook stand-ins configured. Every trace record and log line is kept.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/kv/KeyValueStore.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/web/Network.h"
#include "engine/web/WebClient.h"
#include "sdk/adjust/StandIn.h"
#include "sdk/facebook/StandIn.h"
#include "sdk/firebase/Analytics.h"
#include "sdk/firebase/App.h"
#include "sdk/firebase/StandIn.h"
#include "tests/support/LineCapture.h"
#include "tests/support/LoopbackBackend.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TraceCapture.h"
#include "toolkit/analytics/UserActiveData.h"
#include "toolkit/common/VornCommonConfig.h"
#include "toolkit/common/VornCommonConst.h"
#include "toolkit/remoteconfig/VornRemoteConfig.h"

namespace vorn::testing {

inline constexpr const char* kAdjustSettings = R"({
  "enableAdjust": true, "startManually": false, "appToken": "secretApp123",
  "CustomAdjustEvents": [
    {"eventName": "home_view", "adjustToken": "hv0001"},
    {"eventName": "setting_language", "adjustToken": "sl0001"},
    {"eventName": "check_reward_in_level", "adjustToken": "cr0001"},
    {"eventName": "ad_paid", "adjustToken": "ap0001"},
    {"eventName": "ad_inter_loaded", "adjustToken": "il0001"},
    {"eventName": "level_start", "adjustToken": "ls0001"}]})";

class AnalyticsRun : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Network::SetReachable(true);
        engine::Device::Reset();
        assets_.Write("CommonSettingsData", "{}");
        assets_.Write("FirebaseSettingsData", R"({"debugMode": true, "enableFCM": false})");
        assets_.Write("AdjustSettingsData", kAdjustSettings);
        assets_.folder().Write("remote_config.json", R"({"entries": {}})");
        sdk::adjust::StandIn::Configure({});
        sdk::facebook::StandIn::Configure({});
        VornToolKit::VornRemoteConfig::adSettingsLoader = [] {
            return std::optional(VornToolKit::AdSettingsDefaults{});
        };
        VornToolKit::UserActiveData::Today = [this] { return today; };
        Launch();
    }

    void TearDown() override {
        End();
        engine::PlayerPrefs::Use(nullptr);
        VornToolKit::UserActiveData::Today = nullptr;
        VornToolKit::VornRemoteConfig::adSettingsLoader = nullptr;
        VornToolKit::VornCommonConst::DisableAllDebugLog = false;
        VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
        VornToolKit::VornCommonConfig::EnableInternetConnection = true;
        VornToolKit::VornCommonConfig::IntervalCheckInternetConnection = 30;
        engine::Device::Reset();
        engine::Network::SetReachable(true);
    }

    // Ends the running process (its store is committed) and starts the next one.
    void Launch(const std::string& firebaseProfile = "{}") {
        End();
        store_ = std::make_unique<engine::KeyValueStore>();
        ASSERT_TRUE(store_->Open(assets_.folder() / "prefs.db"));
        engine::PlayerPrefs::Use(store_.get());
        world_ = std::make_unique<engine::World>();
        engine::WebClient::AttachMain(*world_);
        engine::Device::Attach(*world_);
        sdk::backend::BackendOptions options;
        options.remoteConfigPath = (assets_.folder() / "remote_config.json").string();
        options.collectorPath = (assets_.folder() / "collected.jsonl").string();
        net_ = std::make_unique<LoopbackBackend>(*world_, options);
        ASSERT_FALSE(net_->base().empty());
        VornToolKit::VornCommonConfig::SetProbeBaseUrl(net_->base());
        sdk::firebase::StandInOptions o;
        o.profile = assets_.folder().Write("firebase.json", firebaseProfile);
        o.remoteConfigUrl = net_->Url(sdk::backend::kRemoteConfigRoute);
        sdk::firebase::StandIn::Configure(o);
    }

    // A Firebase app with analytics running, for tests that drive the facade without the
    // bootstrap.
    void StartFirebaseAnalytics() {
        app_ = sdk::firebase::App::Create();
        ASSERT_TRUE(app_);
        ASSERT_EQ(sdk::firebase::analytics::Initialize(*app_), sdk::firebase::InitResult::Success);
    }

    engine::World& world() { return *world_; }
    void Frames(int n = 1) { world_->StepFrames(n); }
    void Seconds(double s) { world_->StepSeconds(s); }

    // Names of the Firebase events traced so far, in order.
    std::vector<std::string> FirebaseEvents() const {
        std::vector<std::string> names;
        for (const auto& r : trace.Of("analytics"))
            names.push_back(std::get<std::string>(*r.Find("name")));
        return names;
    }
    std::optional<engine::trace::Record> FirebaseEvent(const std::string& name) const {
        for (const auto& r : trace.Of("analytics"))
            if (std::get<std::string>(*r.Find("name")) == name) return r;
        return std::nullopt;
    }
    // Parameter names of a traced event, in the order sent.
    static std::vector<std::string> ParamNames(const engine::trace::Record& r) {
        std::vector<std::string> names;
        for (const auto& [key, value] : r.fields)
            if (key != "name") names.push_back(key);
        return names;
    }

    std::chrono::year_month_day today{std::chrono::year{2024}, std::chrono::May,
                                      std::chrono::day{1}};
    TempAssets assets_{"analytics"};
    TraceCapture trace;
    LineCapture log;

  private:
    void End() {
        app_.reset();
        world_.reset();
        net_.reset();
        store_.reset();
    }

    std::unique_ptr<engine::KeyValueStore> store_;
    std::unique_ptr<LoopbackBackend> net_;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<sdk::firebase::App> app_;
};

}  // namespace vorn::testing
