/*
 * Fits the shared full-screen code to rewarded adverts; Show passes the caller's reward listener
 * on.
 */
#include "sdk/admob/RewardedAd.h"

#include "sdk/admob/FullScreenState.h"

namespace sdk::admob {

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    detail::LoadFullScreen(FullScreenFormat::Rewarded, adUnitId, request,
                           [done](std::shared_ptr<detail::FullScreenState> ad, std::optional<LoadAdError> error) {
                               // A null state becomes a null advert, so done receives the error
                               // beside it.
                               done(ad ? std::make_unique<RewardedAd>(ad) : nullptr, error);
                           });
}

void RewardedAd::Show(UserEarnedRewardListener* reward) {
    ShowAd(reward);
}

}  // namespace sdk::admob
