/*
 * Ties app-open adverts to the shared full-screen loader: Load wraps the state it gets in an
 * AppOpenAd owned by the callback, or passes null without one.
 */
#include "sdk/admob/AppOpenAd.h"

#include "sdk/admob/FullScreenState.h"

namespace sdk::admob {

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done) {
    detail::LoadFullScreen(FullScreenFormat::AppOpen, adUnitId, request,
                           [done](std::shared_ptr<detail::FullScreenState> ad, std::optional<LoadAdError> error) {
                               done(ad ? std::make_unique<AppOpenAd>(ad) : nullptr, error);
                           });
}

void AppOpenAd::Show() {
    ShowAd(nullptr);
}

}  // namespace sdk::admob
