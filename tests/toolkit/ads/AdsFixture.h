#pragma once
// A headless run of the ad layer: its settings records in a folder of the test's own, an
// in-memory store, the connection monitor following the device's network switch only, and the
// AdMob and MAX stand-ins on profiles written by the test (fixed latencies by default).
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/Time.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/web/Network.h"
#include "sdk/admob/StandIn.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/StandIn.h"
#include "tests/support/HeadlessFixture.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TempFolder.h"
#include "toolkit/ads/AdGameContext.h"
#include "toolkit/ads/AdapterFactory.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/common/VornCommon.h"
#include "toolkit/common/VornCommonConfig.h"

namespace vorn::testing {

// Both networks on, ranked AdMob 1 and AppLovin 2 for every full-screen format and banners,
// with the given extra top-level members (", " separated JSON members).
inline std::string AdSettingsJson(const std::string& extra = "", bool admob = true, bool applovin = true) {
    auto ranks = [](const char* network, int rank, int mrec, int native) {
        auto r = [](const char* type, int order) {
            return std::string("{\"adType\": \"") + type + "\", \"order\": " + std::to_string(order) + "}";
        };
        return std::string("{\"advertiser\": \"") + network + "\", \"bannerSettings\": " + r("Banner", rank) +
               ", \"interstitialSettings\": " + r("Interstitial", rank) + ", \"rewardedSettings\": " +
               r("Rewarded", rank) + ", \"appOpenSettings\": " + r("AppOpen", rank) + ", \"nativeSettings\": " +
               r("Native", native) + ", \"mrecSettings\": " + r("MREC", mrec) + "}";
    };
    auto ids = [](const char* prefix) {
        auto id = [&](const char* name) {
            return std::string("\"") + name + "\": {\"id\": \"" + prefix + name + "\"}";
        };
        return std::string("{\"platform\": \"Android\", ") + id("idBanner") + ", " + id("idInterstitial") + ", " +
               id("idRewarded") + ", " + id("idAppOpen") + ", " + id("idNative") + ", " + id("idMrec") + "}";
    };
    std::string json = "{\"mediationSettings\": [" + ranks("Admob", 1, 0, 1) + ", " + ranks("AppLovin", 2, 2, 0) +
                       "], \"advertiserSettings\": [";
    json += std::string("{\"advertiser\": \"Admob\", \"useSDK\": ") + (admob ? "true" : "false") +
            ", \"useGDPR\": true, \"platformSettings\": [" + ids("admob-") + "]}, ";
    json += std::string("{\"advertiser\": \"AppLovin\", \"useSDK\": ") + (applovin ? "true" : "false") +
            ", \"platformSettings\": [" + ids("max-") + "]}]";
    json += ", \"enableLoadingShow\": false, \"debugLog\": true}";
    nlohmann::json settings = nlohmann::json::parse(json);
    if (!extra.empty()) settings.merge_patch(nlohmann::json::parse("{" + extra + "}"));
    return settings.dump();
}

// A well-formed MAX SDK key (86 characters) that must never show in a log line or the trace.
inline const std::string kTestSdkKey = "VornTestSdkKey" + std::string(72, 'q');

class AdsTest : public HeadlessTest {
  protected:
    void SetUp() override {
        engine::PlayerPrefs::Use(nullptr);
        engine::Screen::Set(1080, 2400, 480);
        engine::Screen::SetSafeArea({0, 0, 1080, 2400});
        engine::Network::SetReachable(true);
        VornToolKit::VornCommonConfig::EnableNetworkReachable = true;
        VornToolKit::VornCommonConfig::EnableInternetConnection = false;
        sdk::adsim::AdScreen::SetAutoClose(true);
        assets_.Write("CommonSettingsData", R"({"EnableCheckInternetConnection": false})");
        Settings(AdSettingsJson());
        AdMobProfile("{}");
        MaxProfile("{}");
        VornToolKit::AdGameContext::Get() = {};
    }
    void TearDown() override {
        sdk::admob::StandIn::WaitForCallbacks();
        sdk::applovin::StandIn::WaitForCallbacks();
        HeadlessTest::TearDown();
        VornToolKit::CurrentAdapterFactory() = nullptr;
        VornToolKit::AdGameContext::Get() = {};
        VornToolKit::VornCommonConfig::EnableInternetConnection = true;
        engine::Network::SetReachable(true);
        engine::Time::SetTimeScale(1);
        engine::PlayerPrefs::Use(nullptr);
    }

    void Settings(const std::string& json) { assets_.Write("AdSettingsData", json); }
    // Fixed one-second loads unless the profile (a JSON object merged over them) says otherwise;
    // consent needs no form.
    void AdMobProfile(const std::string& members) {
        sdk::admob::StandIn::Configure({folder_.Write("admob.json", Profile(members, true)), 5});
    }
    void MaxProfile(const std::string& members) {
        sdk::applovin::StandInOptions o;
        o.profile = folder_.Write("applovin.json", Profile(members, false));
        o.sdkKey = kTestSdkKey;
        o.seed = 5;
        sdk::applovin::StandIn::Configure(o);
    }

    // The ad layer, started; its start-up steps run for `settle` seconds.
    VornToolKit::Advertisements& StartAds(double settle = 3) {
        VornToolKit::Advertisements& ads = *VornToolKit::Advertisements::Instance();
        ads.Initialize();
        Seconds(settle);
        return ads;
    }
    // The monitor notices a lost network itself; without its probe it never reports the
    // network back, so the test does.
    void Offline(bool offline) {
        engine::Network::SetReachable(!offline);
        VornToolKit::VornCommon::ForceCheckInternetConnection();
        if (!offline)
            VornToolKit::VornCommon::Instance()->HandleConnectionResult(VornToolKit::ConnectionResult::Working);
    }

    TempAssets assets_{"ads"};
    TempFolder folder_{"ads-profiles"};

  private:
    static std::string Profile(const std::string& members, bool admob) {
        std::string fixed = R"({"initLatency": 0.1,
          "interstitial": {"fillRate": 1, "latencyMin": 1, "latencyMax": 1, "watchTime": 10, "closeButtonAfter": 2, "revenue": 0.004},
          "rewarded": {"fillRate": 1, "latencyMin": 1, "latencyMax": 1, "watchTime": 20, "closeButtonAfter": 2, "revenue": 0.01},
          "appOpen": {"fillRate": 1, "latencyMin": 1, "latencyMax": 1, "watchTime": 5, "closeButtonAfter": 2, "revenue": 0.002},
          "banner": {"fillRate": 1, "latencyMin": 0.5, "latencyMax": 0.5, "revenue": 0.0004},
          "native": {"fillRate": 1, "latencyMin": 0.5, "latencyMax": 0.5})";
        if (admob) fixed += R"(, "consent": {"region": "other", "formAvailable": false, "latency": 0.1})";
        nlohmann::json profile = nlohmann::json::parse(fixed + "}");
        profile.merge_patch(nlohmann::json::parse(members.empty() ? "{}" : members));
        return profile.dump();
    }
};

}  // namespace vorn::testing
