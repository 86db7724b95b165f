#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob {

class InterstitialAd : public FullScreenAd {
  public:
    // Exactly one of the two is set.
    using LoadCallback =
        std::function<void(std::unique_ptr<InterstitialAd> ad, std::optional<LoadAdError> error)>;
    // Answers once, after the profile's latency.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    // Does nothing (logged) unless CanShowAd().
    void Show();

    explicit InterstitialAd(std::shared_ptr<detail::FullScreenState> state)
        : FullScreenAd(std::move(state)) {}
};

}  // namespace sdk::admob
