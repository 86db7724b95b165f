#pragma once
// Listener interfaces of the AdMob SDK. The SDK keeps the pointers it is given, not ownership:
// a listener must outlive its advert or be replaced (nullptr) first. Where callbacks run:
// MobileAds.h.
#include "sdk/admob/Types.h"

namespace sdk::admob {

class FullScreenContentListener {
  public:
    virtual ~FullScreenContentListener() = default;
    virtual void OnAdClicked() {}
    virtual void OnAdDismissedFullScreenContent() {}
    virtual void OnAdFailedToShowFullScreenContent(const AdError& /*error*/) {}
    virtual void OnAdImpression() {}
    virtual void OnAdShowedFullScreenContent() {}
};

class PaidEventListener {
  public:
    virtual ~PaidEventListener() = default;
    virtual void OnPaidEvent(const AdValue& value) = 0;
};

class UserEarnedRewardListener {
  public:
    virtual ~UserEarnedRewardListener() = default;
    virtual void OnUserEarnedReward(const AdReward& reward) = 0;
};

// Banner views and native adverts.
class AdListener {
  public:
    virtual ~AdListener() = default;
    virtual void OnAdLoaded() {}
    virtual void OnAdFailedToLoad(const LoadAdError& /*error*/) {}
    virtual void OnAdClicked() {}
    virtual void OnAdImpression() {}
    virtual void OnAdOpened() {}
    virtual void OnAdClosed() {}
};

}  // namespace sdk::admob
