#pragma once
// The MAX SDK's callback events, one set per format, as the real SDK's static events. Handlers
// are added with Add(handler) and removed with Remove(handle), on the main thread. They run where
// MaxSdk.h says, with the handlers there were when the SDK raised the event; the events belong
// to the run (a new World starts them empty).
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/applovin/MaxTypes.h"

namespace sdk::applovin {

using MaxEventHandle = std::uint64_t;

template <class... Args>
class MaxEvent {
  public:
    using Handler = std::function<void(Args...)>;
    MaxEventHandle Add(Handler handler, const void* key = nullptr) {
        entries_.push_back({++next_, key, std::move(handler)});
        return next_;
    }
    bool Remove(MaxEventHandle handle) {
        for (auto it = entries_.begin(); it != entries_.end(); ++it)
            if (it->handle == handle) {
                entries_.erase(it);
                return true;
            }
        return false;
    }
    // The most recently added handler with this key.
    bool RemoveKey(const void* key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    void Clear() { entries_.clear(); }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    // Copies of the handlers, for the SDK to run elsewhere.
    std::vector<Handler> Snapshot() const {
        std::vector<Handler> handlers;
        for (const auto& e : entries_) handlers.push_back(e.handler);
        return handlers;
    }

  private:
    struct Entry {
        MaxEventHandle handle;
        const void* key;
        Handler handler;
    };
    std::vector<Entry> entries_;
    MaxEventHandle next_ = 0;
};

struct FullScreenCallbacks {
    MaxEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    MaxEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdDisplayedEvent;
    MaxEvent<const std::string&, const ErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdHiddenEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    // Rewarded adverts only: the reward, at most once per show, only when watched to the end.
    MaxEvent<const std::string&, const Reward&, const AdInfo&> OnAdReceivedRewardEvent;
};

struct AdViewCallbacks {
    MaxEvent<const std::string&, const AdInfo&> OnAdLoadedEvent;
    MaxEvent<const std::string&, const ErrorInfo&> OnAdLoadFailedEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdClickedEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdRevenuePaidEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdExpandedEvent;
    MaxEvent<const std::string&, const AdInfo&> OnAdCollapsedEvent;
};

class MaxSdkCallbacks {
  public:
    static MaxEvent<const SdkConfiguration&>& OnSdkInitializedEvent();
    static FullScreenCallbacks& Interstitial();
    static FullScreenCallbacks& Rewarded();
    static FullScreenCallbacks& AppOpen();
    static AdViewCallbacks& Banner();
    static AdViewCallbacks& MRec();
};

}  // namespace sdk::applovin
