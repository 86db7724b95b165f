/*
 * Fits the shared full-screen code to interstitials; Show passes no reward listener.
 */
#include "sdk/admob/InterstitialAd.h"

#include "sdk/admob/FullScreenState.h"

namespace sdk::admob {

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    detail::LoadFullScreen(FullScreenFormat::Interstitial, adUnitId, request,
                           [done](std::shared_ptr<detail::FullScreenState> ad, std::optional<LoadAdError> error) {
                               // A null state becomes a null advert, so done receives the error
                               // beside it.
                               done(ad ? std::make_unique<InterstitialAd>(ad) : nullptr, error);
                           });
}

void InterstitialAd::Show() {
    ShowAd(nullptr);
}

}  // namespace sdk::admob
