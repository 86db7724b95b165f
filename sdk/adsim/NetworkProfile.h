#pragma once
// How a simulated ad network behaves (assets/sdk/admob.json, applovin.json): per format the fill
// rate, load latency, failure codes, show failures, revenue, ad sources and watch times; the
// consent region; scripted steps ("the third interstitial load fails with code 3"). Times are
// real seconds.
#include <string>
#include <vector>

namespace sdk::standin {
class ProfileChecks;
}

namespace sdk::adsim {

enum class Format { Interstitial, Rewarded, AppOpen, Banner, MRec, Native };
const char* FormatKey(Format format);  // "interstitial", "rewarded", "appOpen", ...

struct ErrorProfile {
    int code = 3;
    std::string message = "No fill.";
};

struct FormatProfile {
    double fillRate = 1;
    double latencyMin = 0.5, latencyMax = 1.5;
    std::vector<ErrorProfile> failures{ErrorProfile{}};  // a failed load takes one, by the seed
    double showFailureRate = 0;
    ErrorProfile showFailure{0, "The ad could not be shown."};
    double revenue = 0.002;  // US dollars per impression
    std::string precision = "estimated";  // "unknown", "estimated", "publisher_defined", "exact"
    std::vector<std::string> adSources{"Test Network"};
    double watchTime = 15;  // full-screen: until the advert has been watched to its end
    double closeButtonAfter = 5;  // full-screen: the countdown before the close button
    double height = 0;  // banners, dp; 0: the size's own
    bool collapsible = true;  // banners: served collapsible when the request asks
    void Check(standin::ProfileChecks& checks, const std::string& at) const;
};

// Something a test wants to happen on the n-th load or show of a format (counting from 1).
struct ScriptStep {
    std::string format = "interstitial";
    std::string on = "load";  // "load" or "show"
    int count = 1;
    bool fail = false;
    ErrorProfile error{-1, ""};  // code -1: the format's first failure (load) or its show failure
    double latency = -1;  // load latency instead of the range
    double watchTime = -1;
    double rewardAfterClose = -1;  // the reward arrives this long after the close
    bool repeatCallbacks = false;  // the close and reward callbacks come twice
    void Check(standin::ProfileChecks& checks, const std::string& at) const;
};

struct AdapterProfile {
    std::string name;
    bool ready = true;
    std::string description = "Ready";
};

struct ConsentProfile {
    std::string region = "EEA";  // "EEA", "US" or "other": where the device is
    bool formAvailable = true;
    std::string answer = "consent";  // what the user answers a form headless: "consent", "reject"
    double latency = 0.3;
};

struct NativeAssets {
    std::string headline = "Test Ad: Puzzle Quest";
    std::string body = "Match, swap and solve hundreds of levels.";
    std::string advertiser = "Test Advertiser";
    std::string callToAction = "INSTALL";
    std::string store = "Google Play";
    std::string price = "Free";
    double starRating = 4.5;
    // Sprite keys (engine/render/SpriteCache.h): made on the fly, no files needed.
    std::string icon = "emoji:🧩";
    std::string image = "shape:roundrect:#3A7BD5:1200:628:24";
    std::string adChoices = "shape:circle:#00AEEF:40";
};

struct NetworkProfile {
    bool workerThreadCallbacks = false;
    double initLatency = 0.3;
    std::vector<AdapterProfile> adapters;
    std::string country = "US";
    ConsentProfile consent;
    FormatProfile interstitial, rewarded, appOpen, banner, mrec, native;
    NativeAssets nativeAssets;
    std::vector<ScriptStep> script;

    const FormatProfile& format(Format f) const;
    void Check(standin::ProfileChecks& checks) const;
};

// A profile with any problem is reported (file and JSON pointer) and `defaults` is used.
NetworkProfile LoadNetworkProfile(const std::string& path, const NetworkProfile& defaults);

}  // namespace sdk::adsim
