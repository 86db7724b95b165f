#pragma once
// A banner view (standard, smart, anchored adaptive or medium rectangle) at an anchor or at a
// position in dp from the top-left corner. Loading answers through the AdListener
// (OnAdLoaded / OnAdFailedToLoad); a loaded view is drawn while shown. Destroy() (or the
// destructor) stops every callback still owed.
#include <memory>
#include <string>

#include "sdk/admob/Listeners.h"

namespace sdk::admob {

namespace detail {
struct ViewState;
}

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

class AdView {
  public:
    AdView();
    ~AdView();
    AdView(const AdView&) = delete;
    AdView& operator=(const AdView&) = delete;

    void Initialize(const std::string& adUnitId, const AdSize& size, AdPosition position);
    void Initialize(const std::string& adUnitId, const AdSize& size, int x, int y);
    // A request with the extra "collapsible" ("top" or "bottom") may be served collapsible; the
    // same "collapsible_request_id" keeps the one collapsible advert of that id.
    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();
    void SetPosition(AdPosition position);
    void SetPosition(int x, int y);

    void SetAdListener(AdListener* listener);
    void SetPaidEventListener(PaidEventListener* listener);

    AdSize ad_size() const;
    float height_in_pixels() const;  // on the current device; 0 before Initialize
    float width_in_pixels() const;
    bool is_loaded() const;
    bool is_visible() const;
    bool is_collapsible() const;  // the loaded advert is collapsible
    ResponseInfo GetResponseInfo() const;
    const std::string& ad_unit_id() const;

  private:
    std::shared_ptr<detail::ViewState> state_;
};

}  // namespace sdk::admob
