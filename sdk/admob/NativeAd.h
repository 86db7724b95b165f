#pragma once
// A native advert: its assets, drawn by the app's own UI. Images are sprite keys of the asset
// folder. Registering a view tells the SDK which object shows which asset (for click and
// impression accounting); PerformClick reports a click on one of them.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/admob/Listeners.h"

namespace sdk::admob {

namespace detail {
struct NativeState;
}

struct NativeAdImage {
    std::string sprite;  // a sprite key (engine::SpriteCache), e.g. "emoji:🧩"
    double scale = 1;
};

enum class NativeAdAsset { Image, Icon, AdChoices, Headline, Body, Advertiser, CallToAction, Store, Price };

class NativeAd {
  public:
    using LoadCallback =
        std::function<void(std::unique_ptr<NativeAd> ad, std::optional<LoadAdError> error)>;
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback done);

    explicit NativeAd(std::shared_ptr<detail::NativeState> state);
    ~NativeAd();
    NativeAd(const NativeAd&) = delete;
    NativeAd& operator=(const NativeAd&) = delete;

    std::string headline() const;
    std::string body() const;
    std::string advertiser() const;
    std::string call_to_action() const;
    std::string store() const;
    std::string price() const;
    double star_rating() const;  // 0 when none
    std::optional<NativeAdImage> icon() const;
    std::optional<NativeAdImage> adchoices_icon() const;
    std::vector<NativeAdImage> images() const;
    ResponseInfo GetResponseInfo() const;

    // `view` is an engine object's id (engine::ObjectId's packed value); traced, not owned.
    void RegisterView(NativeAdAsset asset, std::uint64_t view);
    void RecordImpression();
    void PerformClick(NativeAdAsset asset);
    void Destroy();

    // Opened, closed, clicked and impression of the advert.
    void SetAdListener(AdListener* listener);
    void SetPaidEventListener(PaidEventListener* listener);

  private:
    std::shared_ptr<detail::NativeState> state_;
};

}  // namespace sdk::admob
