#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob {

class RewardedAd : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // The reward comes only when the advert is watched to its end (at most once per show); a
    // player who closes early gets none.
    void Show(UserEarnedRewardListener* reward);

    explicit RewardedAd(std::shared_ptr<detail::FullScreenState> state)
        : FullScreenAd(std::move(state)) {}
};

}  // namespace sdk::admob
