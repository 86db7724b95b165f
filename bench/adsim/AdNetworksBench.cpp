// Ten simulated minutes of both ad networks on the virtual clock, each loading an interstitial
// again as soon as the last one closed and showing it as soon as it is loaded: the SDK
// stand-ins' share of a headless run. Reported as simulated seconds per real second.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/core/World.h"
#include "sdk/admob/InterstitialAd.h"
#include "sdk/admob/MobileAds.h"
#include "sdk/admob/StandIn.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/MaxSdk.h"
#include "sdk/applovin/StandIn.h"

namespace {

namespace admob = sdk::admob;
namespace max = sdk::applovin;

// Keeps one AdMob interstitial cycling: an empty slot starts a load, a loaded ad is shown once the
// screen is free, and its dismissal empties the slot again. It registers its own address as
// listener and in the load callback, so it must not move while those can still be called.
struct AdMobLoop : admob::FullScreenContentListener {
    std::unique_ptr<admob::InterstitialAd> ad;
    bool loading = false;
    int shows = 0;
    void OnAdDismissedFullScreenContent() override { ad.reset(); }
    void Step() {
        if (ad && ad->CanShowAd() && !sdk::adsim::AdScreen::fullScreenShowing()) {
            ad->Show();
            ++shows;
        }
        // The ad stays in its slot while on screen, so no new load starts until it is dismissed,
        // and at most one request is pending.
        if (ad || loading) return;
        // Set before the call, so the flag ends up right even if the callback runs at once.
        loading = true;
        admob::InterstitialAd::Load("unit-admob", {}, [this](auto a, auto) {
            loading = false;
            ad = std::move(a);
            // A load that brings no ad leaves the slot empty, and the next step asks again.
            if (ad) ad->SetFullScreenContentListener(this);
        });
    }
};

void BM_TenMinutesOfBothNetworks(benchmark::State& state) {
    const double simulated = 600;
    for (auto _ : state) {
        admob::StandIn::Configure({VORN_SOURCE_DIR "/assets/sdk/admob.json", 1});
        max::StandInOptions o;
        o.profile = VORN_SOURCE_DIR "/assets/sdk/applovin.json";
        o.appSettings = VORN_SOURCE_DIR "/assets/sdk/applovin-app.json";
        max::StandIn::Configure(o);
        engine::World world;
        AdMobLoop admobLoop;
        int maxShows = 0;
        max::MaxSdk::InitializeSdk();
        // The AppLovin half needs no state of its own: initialization triggers the first load, and
        // each hidden ad triggers the next.
        max::MaxSdkCallbacks::Interstitial().OnAdHiddenEvent.Add(
            [](const std::string& unit, const max::AdInfo&) { max::MaxSdk::LoadInterstitial(unit); });
        max::MaxSdkCallbacks::OnSdkInitializedEvent().Add(
            [](const max::SdkConfiguration&) { max::MaxSdk::LoadInterstitial("unit-max"); });
        // Both networks check the same full-screen flag, so neither starts over an advert already
        // showing. The captured locals outlive the stepping below.
        world.AddHook(engine::World::Phase::Tweens, [&] {
            admobLoop.Step();
            if (max::MaxSdk::IsInterstitialReady("unit-max") && !sdk::adsim::AdScreen::fullScreenShowing()) {
                max::MaxSdk::ShowInterstitial("unit-max", "bench");
                ++maxShows;
            }
        });
        world.StepSeconds(simulated);
        benchmark::DoNotOptimize(admobLoop.shows + maxShows);
        // Overwritten on each pass, so the last one's total is reported.
        state.counters["shows"] = admobLoop.shows + maxShows;
    }
    // The rate divides by measured time: 3 passes of 600 simulated seconds in 0.9 seconds give
    // 2000.
    state.counters["x_real_time"] =
        benchmark::Counter(simulated * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_TenMinutesOfBothNetworks)->Unit(benchmark::kMillisecond);

}  // namespace
