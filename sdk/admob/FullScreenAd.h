#pragma once
// What the single-use full-screen adverts (interstitial, rewarded, app open) share. An advert
// shows once; afterwards CanShowAd() is false and a new one must be loaded. Destroy() (or the
// destructor) stops every callback still owed, and waits for one already running on the
// callback thread.
#include <memory>
#include <string>

#include "sdk/admob/Listeners.h"

namespace sdk::admob {

namespace detail {
struct FullScreenState;
}

enum class FullScreenFormat { Interstitial, Rewarded, AppOpen };
const char* FormatName(FullScreenFormat format);  // "interstitial", "rewarded", "app_open"

class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;
    virtual ~FullScreenAd();

    // Loaded, not shown yet and not destroyed. (Expiry is the app's business, as with the real SDK.)
    bool CanShowAd() const;
    void Destroy();
    ResponseInfo GetResponseInfo() const;
    const std::string& ad_unit_id() const;

    void SetFullScreenContentListener(FullScreenContentListener* listener);
    void SetPaidEventListener(PaidEventListener* listener);

  protected:
    explicit FullScreenAd(std::shared_ptr<detail::FullScreenState> state);
    void ShowAd(UserEarnedRewardListener* reward);

  private:
    std::shared_ptr<detail::FullScreenState> state_;
};

}  // namespace sdk::admob
