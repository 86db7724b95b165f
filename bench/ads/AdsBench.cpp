// The ad layer's costs: one interstitial request decision (waterfall selection, frequency rules,
// verdict and the call-show record) and a headless run in which both networks load and show on
// every allowed occasion. Both on the shipped settings and network profiles.
#include <benchmark/benchmark.h>

#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/kv/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/web/Network.h"
#include "sdk/admob/StandIn.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/StandIn.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/common/VornCommonConfig.h"

namespace {

using VornToolKit::Advertisements;

// A started ad layer with a stored consent answer (no form) and both networks loaded.
Advertisements& StartedAds(engine::World& world) {
    engine::Resources::SetAssetRoot(VORN_SOURCE_DIR "/assets");
    engine::PlayerPrefs::Use(nullptr);
    engine::PlayerPrefs::SetInt("UserConsent", 1);
    engine::Network::SetReachable(true);
    engine::Screen::Set(1080, 2400, 480);
    sdk::adsim::AdScreen::SetAutoClose(true);
    sdk::admob::StandIn::Configure({VORN_SOURCE_DIR "/assets/sdk/admob.json", 1});
    sdk::applovin::StandInOptions max;
    max.profile = VORN_SOURCE_DIR "/assets/sdk/applovin.json";
    max.appSettings = VORN_SOURCE_DIR "/assets/sdk/applovin-app.json";
    sdk::applovin::StandIn::Configure(max);
    Advertisements& ads = *Advertisements::Instance();
    ads.Initialize();
    // No backend answers the connectivity probe here: the device's network switch decides.
    VornToolKit::VornCommonConfig::EnableInternetConnection = false;
    ads.debug = false;
    world.StepSeconds(6);
    return ads;
}

void InterstitialRequestDecision(benchmark::State& state) {
    engine::log::Quiet quiet;
    engine::World world;
    Advertisements& ads = StartedAds(world);
    // Just shown: every request is decided and refused by the interval rule.
    ads.timeShowInterstitial = static_cast<float>(engine::Time::time());
    int closed = 0;
    const Advertisements::Done onClosed = [&closed] { ++closed; };
    for (auto _ : state) {
        ads.ShowInterstitialWithPlacement("level_completed", onClosed, false);
        benchmark::DoNotOptimize(closed);
    }
    if (closed != static_cast<int>(state.iterations())) state.SkipWithError("a request did not settle at once");
}
BENCHMARK(InterstitialRequestDecision)->Unit(benchmark::kNanosecond);

void TenMinutesOfAdverts(benchmark::State& state) {
    engine::log::Quiet quiet;
    int shown = 0;
    for (auto _ : state) {
        engine::World world;
        Advertisements& ads = StartedAds(world);
        ads.enableLoadingShow = false;
        int handed = 0, ended = 0;
        ads.OnAdShow.Add([&](VornToolKit::SupportedAdTypes) { ++handed, ++shown; });
        ads.OnAdHide.Add([&](VornToolKit::SupportedAdTypes) { ++ended; });
        for (int frame = 0; frame < 10 * 60 * 60; ++frame) {
            // One advert at a time, as a player sees them.
            if (handed == ended) {
                if (ads.IsInterstitialAvailable() && ads.CanShowInterstitial())
                    ads.ShowInterstitialWithPlacement("level_completed", nullptr, false);
                else if (ads.IsRewardVideoAvailable())
                    ads.ShowRewardedVideoWithPlacement([](bool) {}, "more_time");
            }
            world.Step();
        }
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 600.0, benchmark::Counter::kIsRate);
    state.counters["adverts_per_run"] = static_cast<double>(shown) / static_cast<double>(state.iterations());
}
BENCHMARK(TenMinutesOfAdverts)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
