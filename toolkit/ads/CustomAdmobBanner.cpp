// The AdMob adapter's banner: one view at the core's anchor, reloaded on demand, optionally
// requested as collapsible with a request id that is kept until the next forced reload.
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "sdk/admob/AdView.h"
#include "toolkit/ads/Advertisements.h"
#include "toolkit/ads/CustomAdmob.h"
#include "toolkit/common/VornCommon.h"

namespace VornToolKit {

namespace ads = sdk::admob;
using F = SupportedAdTypes;

namespace {
Advertisements* Core() { return Advertisements::instance.get(); }
}  // namespace

// Formats sixteen random bytes as a UUID string. Two of the bytes are then adjusted so that the
// text carries the version and variant marks of the version 4 layout.
std::string CustomAdmob::NewRequestId() {
    // Version 4 layout from the run's seeded generator, so runs repeat under a seed.
    unsigned char b[16];
    for (auto& byte : b) byte = static_cast<unsigned char>(engine::Random::Range(0, 256));
    // The upper four bits become 0100, so the third group starts with the digit 4: 0xA7 turns into
    // 0x47.
    b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);
    // The upper two bits become 10, so the fourth group starts with 8, 9, a or b: 0xF3 turns into
    // 0xB3.
    b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);
    // Room for 32 hex digits, four hyphens and the terminating zero.
    char text[37];
    std::snprintf(text, sizeof text,
                  "%02x%02x%02x%02x-%02x%02x-%02x%02x-%02x%02x-%02x%02x%02x%02x%02x%02x", b[0], b[1],
                  b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
    return text;
}

// The callback is taken out of the field before it runs. One ShowBanner is therefore answered at
// most once, and a callback that calls ShowBanner again can store a new one without losing it
// here.
void CustomAdmob::InvokeDisplayResult(bool displayed) {
    if (auto result = std::exchange(DisplayResult, nullptr)) result(displayed);
}

// A view that is already there is shown and answered at once. On the loading path the answer comes
// later, from HandleBannerLoaded or HandleBannerLoadFailed.
void CustomAdmob::ShowBanner(Displayed result) {
    DisplayResult = std::move(result);
    bannerLoaded = false;
    bannerUsed = true;
    if (!banner || forceReload) {
        LoadBanner();
        return;
    }
    Debug("Admob Show banner");
    bannerLoaded = true;
    banner->Show();
    InvokeDisplayResult(true);
}

void CustomAdmob::DestroyBannerView() {
    if (!banner) return;
    Debug("Destroy Admob Banner");
    banner->Destroy();
    banner.reset();
}

// Replaces the view with a new one and requests an advert for it. Without a core the defaults are
// an adaptive banner at the bottom.
void CustomAdmob::LoadBanner() {
    Advertisements* core = Core();
    if (bannerId.empty() || !Advertisements::CanShowAds() || !VornCommon::IsInternetAvailability()) return;
    Debug("Admob  Start Loading Banner");
    // Cleared after the checks above, so a load refused for lack of network leaves the forced
    // reload pending for the next ShowBanner.
    forceReload = false;
    DestroyBannerView();
    const BannerType type = core ? core->adsBannerType : BannerType::Adaptive;
    const ads::AdSize size =
        type == BannerType::SmartBanner ? ads::AdSize::SmartBanner()
        : type == BannerType::Adaptive
            ? ads::AdSize::GetCurrentOrientationAnchoredAdaptiveBannerAdSizeWithWidth(ads::AdSize::kFullWidth)
            : ads::AdSize::Banner();
    const bool bottom = !core || core->adsBannerPosition == BannerPosition::Bottom;
    banner = std::make_unique<ads::AdView>();
    banner->Initialize(bannerId, size, bottom ? ads::AdPosition::Bottom : ads::AdPosition::Top);
    // A height of zero or less is ignored, so BannerHeight keeps its last good value, or the
    // initial 100.
    if (const float height = banner->height_in_pixels(); height > 0) _bannerHeight = height;
    // Both listeners are attached before LoadAd, so that the outcome of the request finds them in
    // place.
    banner->SetAdListener(&BannerListener());
    banner->SetPaidEventListener(&BannerPaidListener());
    AdEventData d = Record(F::Banner);
    // The source of the new advert is not known yet; this is the name from the last banner that
    // loaded.
    d.AdSource = adSourceNameBanner;
    d.AdAction = "load";
    if (core) core->HandleBannerCallLoad(d);
    d.AdAction = "create";
    if (core) core->HandleBannerRequest(d);
    banner->LoadAd(CreateRequest(F::Banner));
}

void CustomAdmob::HandleBannerLoaded() {
    Debug("Admob Banner Loaded");
    bannerLoaded = true;
    InvokeDisplayResult(true);
    try {
        // The view can have been destroyed between the SDK's callback and this call. The caller
        // has had its answer by then and just the event record is skipped.
        if (!banner) return;
        const bool collapsible = banner->is_collapsible();
        adSourceNameBanner = banner->GetResponseInfo().loaded_adapter_response_info.ad_source_name;
        AdEventData d = Record(F::Banner);
        d.AdSource = adSourceNameBanner;
        d.AdAction = "loaded";
        d.AdNote = collapsible ? "Collapsible banner" : "Normal banner";
        if (auto* core = Core()) core->HandleBannerLoaded(d);
    } catch (const std::exception& e) {
        engine::log::Warning(std::string("Admob banner loaded: ") + e.what());
    }
}

void CustomAdmob::HandleBannerImpression() {
    Debug("=====> admob banner show");
    if (banner && banner->is_collapsible())
        if (auto* core = Core()) core->SetTimeShowCollapsibleBanner();
}

// Destroying the view makes the next ShowBanner start a new load instead of showing an empty one.
void CustomAdmob::HandleBannerLoadFailed(const ads::AdError& error) {
    engine::log::Info("Admob Banner -> Load error string: " + error.ToString());
    engine::log::Info("Admob Banner -> Response info: " + error.response_info.ToString());
    DestroyBannerView();
    bannerLoaded = false;
    // Answered once the view is gone, so a callback that calls ShowBanner at once goes through
    // LoadBanner.
    InvokeDisplayResult(false);
    AdEventData d = Record(F::Banner);
    d.AdErrorMessage = Advertisements::ConvertErrorMessage(error.message);
    bannerErrorLoadFailed = AdLoadFailedData{error.domain, std::to_string(error.code), d.AdErrorMessage,
                                             error.response_info.ToString(), ""};
    d.AdAction = "load_failed";
    if (auto* core = Core()) core->HandleBannerLoadFailed(d);
}

// One click yields two events from the same record, "clicked" and then "opened".
void CustomAdmob::HandleBannerClicked() {
    Debug(ToString() + " banner ad clicked");
    AdEventData d = Record(F::Banner);
    d.AdAction = "clicked";
    Advertisements* core = Core();
    if (!core) return;
    core->HandleBannerClicked(d);
    d.AdAction = "opened";
    core->HandleBannerOpen(d);
}

void CustomAdmob::HideBanner() {
    Debug("Admob Hide banner");
    if (!banner || bannerId.empty()) return;
    // A banner that has not loaded yet, or is due for a reload, is destroyed instead of hidden.
    // Its load can then no longer bring it on screen after the hide, and forceReload makes the
    // next ShowBanner request a new one.
    if (!bannerLoaded || forceReload) {
        InvokeDisplayResult(false);
        DestroyBannerView();
        forceReload = true;
        return;
    }
    // The loaded view stays alive, so the next ShowBanner can bring it back without a request.
    banner->Hide();
    forceReload = false;
}

void CustomAdmob::DestroyBanner() {
    Debug("Admob Destroy banner");
    if (!banner) return;
    InvokeDisplayResult(false);
    DestroyBannerView();
    forceReload = true;
}

// Loads nothing itself. The next ShowBanner sees forceReload and goes through LoadBanner; a
// HideBanner in between destroys the old view.
void CustomAdmob::ForceReloadBanner() {
    UUID.clear();
    forceReload = true;
    isCallLoadCollapsibleBanner = true;
}

}  // namespace VornToolKit
