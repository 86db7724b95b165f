// Banners and MRECs of the MAX stand-in: created at a position, loaded at once, drawn while shown.
#include <optional>

#include "engine/core/Camera.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/applovin/MaxRun.h"
#include "sdk/applovin/MaxSdk.h"

namespace sdk::applovin {

using detail::Trace;
using detail::ViewUnit;

namespace {

AdViewCallbacks& Events(const ViewUnit& v) {
    return v.format == adsim::Format::MRec ? detail::run().mrec : detail::run().banner;
}

// The format and unit go in front of the extra fields, so every trace line built here starts the
// same way.
std::vector<engine::trace::Field> Fields(const ViewUnit& v, const std::string& unit,
                                         std::vector<engine::trace::Field> more = {}) {
    more.insert(more.begin(), {{"format", std::string(detail::FormatCode(v.format))}, {"unit", unit}});
    return more;
}

// Returns null for an unknown unit. The pointer stays valid while other units are added, as
// std::map does not move its elements, but not after this unit is erased.
ViewUnit* Find(const std::string& unit) {
    auto& views = detail::run().views;
    auto it = views.find(unit);
    return it == views.end() ? nullptr : &it->second;
}

// Screen pixels from the top-left corner, inside the safe area.
Rect Layout(const ViewUnit& v) {
    // Sizes are chosen in dp and multiplied by the density. A phone banner of 320 x 50 dp at
    // density 2 becomes 640 x 100 pixels.
    const float d = MaxSdkUtils::GetScreenDensity();
    const bool mrec = v.format == adsim::Format::MRec;
    const bool tablet = MaxSdkUtils::IsTablet();
    // An MREC ignores widthDp; for a banner a width above 0 wins over the tablet and phone sizes.
    const float wDp = mrec ? 300 : v.widthDp > 0 ? v.widthDp : tablet ? 728 : 320;
    const double profiled = detail::run().network.profile().banner.height;
    const float hDp = mrec ? 250 : profiled > 0 ? static_cast<float>(profiled) : tablet ? 90 : 50;
    const float w = wDp * d, h = hDp * d;
    const float sh = static_cast<float>(engine::Screen::height());
    const engine::Rect safe = engine::Screen::safeArea();
    const float left = safe.x, right = safe.x + safe.width - w, centreX = safe.x + (safe.width - w) / 2;
    // The safe area's y counts from the bottom of the screen, while the result counts from the
    // top, hence the subtraction from sh. With sh 2000, safe.y 100, safe.height 1800 and h 100:
    // top is 100, bottom is 1800 and centreY is 950.
    const float top = sh - (safe.y + safe.height), bottom = sh - safe.y - h, centreY = top + (safe.height - h) / 2;
    switch (v.position) {
        case BannerPosition::TopLeft: return {left, top, w, h};
        case BannerPosition::TopCenter: return {centreX, top, w, h};
        case BannerPosition::TopRight: return {right, top, w, h};
        case BannerPosition::Centered: return {centreX, centreY, w, h};
        case BannerPosition::CenterLeft: return {left, centreY, w, h};
        case BannerPosition::CenterRight: return {right, centreY, w, h};
        case BannerPosition::BottomLeft: return {left, bottom, w, h};
        case BannerPosition::BottomCenter: return {centreX, bottom, w, h};
        case BannerPosition::BottomRight: return {right, bottom, w, h};
    }
    return {0, 0, w, h};
}

// A view that is loaded but hidden is still passed on, with its visible flag false; one that has
// not loaded is not drawn at all.
void Redraw(const ViewUnit& v) {
    if (!v.loaded) return;
    const Rect r = Layout(v);
    adsim::AdScreen::PutView(v.key, v.format == adsim::Format::MRec ? "AppLovin MREC" : "AppLovin banner",
                             {r.x, r.y, r.width, r.height}, v.visible);
}

// The impression (and its revenue) of a loaded view comes when it is first on screen.
void Impression(const std::string& unit, ViewUnit& v) {
    // Called both when a load ends and when visibility changes, so whichever comes last triggers
    // the payment. paidShown limits it to one per created view: hiding and showing again pays
    // nothing more.
    if (!v.loaded || !v.visible || v.paidShown) return;
    v.paidShown = true;
    detail::Run& r = detail::run();
    // The revenue must be in info before the Raise below, because Raise takes its values by copy.
    v.info.Revenue = r.network.profile().format(v.format).revenue;
    v.info.RevenuePrecision = r.network.profile().format(v.format).precision;
    Trace("revenue_paid", Fields(v, unit, {{"revenue", v.info.Revenue}, {"network", v.info.NetworkName},
                                           {"placement", v.info.Placement}}));
    detail::Raise(Events(v).OnAdRevenuePaidEvent, unit, v.info);
}

// Registers the view at once but finishes the load later, through the network's After. Until then
// the view can be shown, hidden, resized or destroyed, and the callback has to cope with each of
// these.
void Create(adsim::Format format, const std::string& unit, BannerPosition position) {
    detail::Run& r = detail::run();
    // Banners and MRECs share one map, so a unit id in use by either format blocks a second create
    // until it is destroyed.
    if (Find(unit)) return Trace("create_ignored", {{"unit", unit}});
    ViewUnit& v = r.views[unit];
    v.format = format;
    v.position = position;
    v.key = adsim::AdScreen::NewViewKey();
    Trace("create", Fields(v, unit, {{"position", std::int64_t{static_cast<int>(position)}}}));
    const std::optional<adsim::ErrorProfile> refused = detail::Refusal(unit);
    // A refused load does not ask the network for an outcome; the default one only fills the
    // variable, as LoadFailure looks at `refused` first.
    const adsim::LoadOutcome outcome = refused ? adsim::LoadOutcome{} : r.network.NextLoad(format);
    // The callback keeps the key, not a pointer to the view. If a unit is destroyed and created
    // again during the latency, Find returns the new view, and only the differing key shows that
    // this load belongs to the old one.
    const std::uint64_t key = v.key;
    r.network.After(refused ? 0.05 : outcome.latency, [&r, unit, key, refused, outcome] {
        ViewUnit* v = Find(unit);
        if (!v || v->key != key) return;  // destroyed meanwhile
        // On failure the view stays in the map unloaded and no retry is scheduled, so the unit
        // must be destroyed before it can be created again.
        if (const auto failure = detail::LoadFailure(refused, outcome)) {
            const adsim::ErrorProfile& e = *failure;
            ErrorInfo error;
            error.Code = static_cast<ErrorCode>(e.code);
            error.Message = e.message;
            Trace("load_failed", Fields(*v, unit, {{"code", std::int64_t{e.code}}, {"message", e.message}}));
            return detail::Raise(Events(*v).OnAdLoadFailedEvent, unit, error);
        }
        // Must be set before Redraw and Impression, as both do nothing for an unloaded view.
        v->loaded = true;
        v->info.AdUnitIdentifier = unit;
        v->info.AdFormat = detail::FormatCode(v->format);
        v->info.NetworkName = outcome.adSource;
        v->info.Placement = v->placement;
        v->info.CountryCode = r.network.profile().country;
        Trace("loaded", Fields(*v, unit, {{"network", outcome.adSource}}));
        Redraw(*v);
        detail::Raise(Events(*v).OnAdLoadedEvent, unit, v->info);
        // Comes after the loaded event, so that the app hears of the load before its revenue. It
        // does nothing if the view is still hidden; SetVisible then pays later.
        Impression(unit, *v);
    });
}

void SetVisible(const std::string& unit, bool visible) {
    ViewUnit* v = Find(unit);
    Trace(visible ? "show_view" : "hide_view", {{"unit", unit}, {"known", v != nullptr}});
    if (!v) return;
    // Stored even before the load has finished, so an early show is remembered and takes effect
    // when the load callback redraws.
    v->visible = visible;
    Redraw(*v);
    Impression(unit, *v);
}

void Destroy(const std::string& unit) {
    ViewUnit* v = Find(unit);
    Trace("destroy_view", {{"unit", unit}, {"known", v != nullptr}});
    if (!v) return;
    // The overlay goes first, since its key is read from the view that the next line erases. A
    // load still under way then finds no view and ends without an event.
    adsim::AdScreen::RemoveView(v->key);
    detail::run().views.erase(unit);
}

// The layout is computed from the settings, so it is available before the load ends and while
// hidden. An unknown unit gives a default Rect.
Rect LayoutOf(const std::string& unit) {
    const ViewUnit* v = Find(unit);
    return v ? Layout(*v) : Rect{};
}

}  // namespace

void MaxSdk::CreateBanner(const std::string& u, BannerPosition p) { Create(adsim::Format::Banner, u, p); }
void MaxSdk::CreateMRec(const std::string& u, AdViewPosition p) { Create(adsim::Format::MRec, u, p); }
// Show, hide, destroy and layout find the view by unit id alone; its format was fixed at creation.
void MaxSdk::ShowBanner(const std::string& u) { SetVisible(u, true); }
void MaxSdk::HideBanner(const std::string& u) { SetVisible(u, false); }
void MaxSdk::DestroyBanner(const std::string& u) { Destroy(u); }
void MaxSdk::ShowMRec(const std::string& u) { SetVisible(u, true); }
void MaxSdk::HideMRec(const std::string& u) { SetVisible(u, false); }
void MaxSdk::DestroyMRec(const std::string& u) { Destroy(u); }
Rect MaxSdk::GetBannerLayout(const std::string& u) { return LayoutOf(u); }
Rect MaxSdk::GetMRecLayout(const std::string& u) { return LayoutOf(u); }

void MaxSdk::SetBannerExtraParameter(const std::string& unit, const std::string& key, const std::string& value) {
    Trace("setBannerExtraParameter", {{"unit", unit}, {"key", key}, {"value", value}});
    if (ViewUnit* v = Find(unit)) v->extras[key] = value;
}

void MaxSdk::SetBannerWidth(const std::string& unit, float width) {
    Trace("setBannerWidth", {{"unit", unit}, {"width", static_cast<double>(width)}});
    if (ViewUnit* v = Find(unit)) {
        // A width of 0 or less brings back the default size. Redraw moves a loaded view at once;
        // otherwise the width is used when the load ends.
        v->widthDp = width;
        Redraw(*v);
    }
}

void MaxSdk::SetBannerPlacement(const std::string& unit, const std::string& placement) {
    Trace("setBannerPlacement", {{"unit", unit}, {"placement", placement}});
    // Both copies are set: info for events raised from now on, and placement for the load
    // callback, which copies it into info. Events already raised keep the old value.
    if (ViewUnit* v = Find(unit)) v->placement = v->info.Placement = placement;
}

void MaxSdk::SetBannerBackgroundColor(const std::string& unit, Color color) {
    Trace("setBannerBackgroundColor", {{"unit", unit}, {"alpha", static_cast<double>(color.a)}});
    if (ViewUnit* v = Find(unit)) v->background = color;
}

}  // namespace sdk::applovin
