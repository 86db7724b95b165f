#pragma once
// One loaded full-screen advert (private to sdk/admob). Main thread; listeners are read there
// and the call handed to the callback thread with them.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/adsim/CallbackThread.h"
#include "sdk/adsim/NetworkProfile.h"
#include "sdk/admob/FullScreenAd.h"

namespace sdk::admob::detail {

struct FullScreenState {
    FullScreenFormat format = FullScreenFormat::Interstitial;
    std::string unit;
    ResponseInfo response;
    bool shown = false, destroyed = false;
    double loadedAt = 0;  // unscaled seconds
    FullScreenContentListener* content = nullptr;
    PaidEventListener* paid = nullptr;
    std::shared_ptr<adsim::Gate> gate = std::make_shared<adsim::Gate>();
};

adsim::Format SimFormat(FullScreenFormat format);

// Loads one advert; `make` wraps the state into the caller's advert type and hands it over.
void LoadFullScreen(FullScreenFormat format, const std::string& adUnitId, const AdRequest& request,
                    std::function<void(std::shared_ptr<FullScreenState> ad, std::optional<LoadAdError> error)> done);

}  // namespace sdk::admob::detail
