/*
 * Declares the app-open advert, a FullScreenAd obtained through the static Load, whose callback
 * receives ownership of it.
 */
#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob {

class AppOpenAd : public FullScreenAd {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<AppOpenAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);
    void Show();

    // Public because std::make_unique, used by Load, cannot reach a private constructor.
    explicit AppOpenAd(std::shared_ptr<detail::FullScreenState> state)
        : FullScreenAd(std::move(state)) {}
};

}  // namespace sdk::admob
