/*
 * Runs a banner view from loading through drawing and callbacks to its destruction. The state sits
 * in a shared ViewState, which the delayed steps of LoadAd hold by shared_ptr, so it outlives the
 * AdView if they are still pending; they check destroyed before acting. Listener calls go through
 * Raise with the view's gate, which Destroy closes. Initialize has to come before LoadAd, which
 * otherwise returns without a callback. Changes of position or visibility are stored at once and
 * reach the screen through Redraw, which does nothing until an advert has loaded.
 */
#include "sdk/admob/AdView.h"

#include <cmath>
#include <utility>

#include "engine/core/Camera.h"
#include "sdk/adsim/AdScreen.h"
#include "sdk/admob/AdMobRun.h"

namespace sdk::admob {

namespace detail {
struct ViewState {
    std::string unit;
    AdSize size = AdSize::Banner();
    bool anchored = true;
    AdPosition position = AdPosition::Bottom;
    int x = 0, y = 0;  // dp, when not anchored
    bool initialized = false, loading = false, loaded = false, visible = true, collapsible = false;
    bool destroyed = false;
    ResponseInfo response;
    // Neither listener is owned. A raised callback holds a copy of the pointer, so clearing the
    // listener does not cancel it: the listener must live until pending callbacks have run or the
    // view is destroyed.
    AdListener* listener = nullptr;
    PaidEventListener* paid = nullptr;
    // Identifies this view to AdScreen in every call that draws, expands, collapses or removes it.
    std::uint64_t key = adsim::AdScreen::NewViewKey();
    std::shared_ptr<adsim::Gate> gate = std::make_shared<adsim::Gate>();
};
}  // namespace detail

namespace {

// Pixels per dp, where 160 dpi is the baseline: 320 dpi gives 2, so 50 dp take 100 pixels. An
// unknown dpi of 0 falls back to one pixel per dp.
float Density() {
    const float dpi = engine::Screen::dpi();
    return dpi > 0 ? dpi / 160.f : 1.f;
}

adsim::Format FormatOf(const AdSize& size) {
    // Only exactly 300 x 250 counts as a medium rectangle; all other sizes are handled as banners.
    return size.width() == 300 && size.height() == 250 ? adsim::Format::MRec : adsim::Format::Banner;
}

float HeightDp(const detail::ViewState& v) {
    // A positive height in the profile replaces the requested one, but for banners only; a medium
    // rectangle keeps its 250 dp.
    const double profiled = detail::run().network.profile().format(FormatOf(v.size)).height;
    return profiled > 0 && FormatOf(v.size) == adsim::Format::Banner ? static_cast<float>(profiled)
                                                                    : static_cast<float>(v.size.height());
}

// Screen pixels from the top-left corner.
engine::Rect Pixels(const detail::ViewState& v) {
    const float d = Density();
    const float w = v.size.width() * d, h = HeightDp(v) * d;
    const float sw = static_cast<float>(engine::Screen::width());
    const float sh = static_cast<float>(engine::Screen::height());
    // An explicit position is used as given, without regard to the safe area.
    if (!v.anchored) return {v.x * d, v.y * d, w, h};
    const engine::Rect safe = engine::Screen::safeArea();
    // The safe area is measured from the bottom of the screen, so both edges are flipped to count
    // from the top. With sh = 2000, safe.y = 60 and safe.height = 1840, top is 100 and bottom is
    // 1940.
    const float top = sh - (safe.y + safe.height), bottom = sh - safe.y;
    switch (v.position) {
        // Centred anchors use the full screen width; only the left and right ones follow the safe
        // area sideways.
        case AdPosition::Top: return {(sw - w) / 2, top, w, h};
        case AdPosition::TopLeft: return {safe.x, top, w, h};
        case AdPosition::TopRight: return {safe.x + safe.width - w, top, w, h};
        case AdPosition::Bottom: return {(sw - w) / 2, bottom - h, w, h};
        case AdPosition::BottomLeft: return {safe.x, bottom - h, w, h};
        case AdPosition::BottomRight: return {safe.x + safe.width - w, bottom - h, w, h};
        case AdPosition::Center: return {(sw - w) / 2, (sh - h) / 2, w, h};
    }
    return {0, 0, w, h};
}

const char* PositionName(AdPosition p) {
    // Indexed by the enum value, so the names must stay in the order of AdPosition.
    constexpr const char* names[] = {"top", "bottom", "top_left", "top_right", "bottom_left", "bottom_right", "center"};
    return names[static_cast<int>(p)];
}

// A hidden view is still put on the screen, with its visible flag off, so Show and Hide need only
// change the flag and call this again.
void Redraw(const detail::ViewState& v) {
    if (!v.loaded || v.destroyed) return;
    const char* kind = FormatOf(v.size) == adsim::Format::MRec ? "MREC" : v.collapsible ? "collapsible banner" : "banner";
    adsim::AdScreen::PutView(v.key, std::string("AdMob ") + kind, Pixels(v), v.visible);
}

std::vector<engine::trace::Field> Fields(const detail::ViewState& v, std::vector<engine::trace::Field> more = {}) {
    more.insert(more.begin(), {{"format", std::string(FormatOf(v.size) == adsim::Format::MRec ? "mrec" : "banner")},
                               {"unit", v.unit}});
    return more;
}

}  // namespace

AdView::AdView() : state_(std::make_shared<detail::ViewState>()) {}

AdView::~AdView() {
    Destroy();
}

void AdView::Initialize(const std::string& adUnitId, const AdSize& size, AdPosition position) {
    state_->unit = adUnitId;
    state_->size = size;
    state_->anchored = true;
    state_->position = position;
    state_->initialized = true;
    detail::Trace("view_initialize", Fields(*state_, {{"position", std::string(PositionName(position))},
                                                       {"width", std::int64_t{size.width()}},
                                                       {"height", std::int64_t{size.height()}}}));
}

void AdView::Initialize(const std::string& adUnitId, const AdSize& size, int x, int y) {
    // Top merely fills the argument: SetPosition then clears anchored, and Pixels goes by x and y.
    Initialize(adUnitId, size, AdPosition::Top);
    SetPosition(x, y);
}

void AdView::LoadAd(const AdRequest& request) {
    detail::Run& r = detail::run();
    auto v = state_;
    if (v->destroyed || !v->initialized) return;
    auto fields = detail::RequestFields(v->unit, request);
    fields.insert(fields.begin(), {"format", std::string(FormatOf(v->size) == adsim::Format::MRec ? "mrec" : "banner")});
    detail::Trace("view_load", std::move(fields));
    v->loading = true;
    // Shared by the early refusal and the late failure. It leaves loaded alone, so a failed
    // refresh keeps the previous advert on screen. The listener is read when the result arrives,
    // so one set after LoadAd is still told.
    auto failed = [&r, v](const AdError& error) {
        if (v->destroyed) return;
        v->loading = false;
        detail::Trace("view_load_failed", Fields(*v, {{"code", std::int64_t{error.code}}, {"message", error.message}}));
        if (auto* l = v->listener) r.network.Raise(v->gate, [l, error] { l->OnAdFailedToLoad(error); });
    };
    if (auto error = detail::RequestError(v->unit)) {
        // The short delay keeps the failure from arriving inside LoadAd itself, so the caller can
        // finish its setup first.
        r.network.After(0.05, [failed, e = *error] { failed(e); });
        return;
    }
    // A collapsible request id is served collapsible once; its later refreshes are plain.
    const std::string collapsible = request.extra("collapsible");
    const std::string requestId = request.extra("collapsible_request_id");
    const adsim::Format format = FormatOf(v->size);
    // Needs the extra, a banner size, a profile that allows it and a request id not yet used.
    // Without a request id nothing is remembered, so each such load may be collapsible.
    const bool served = !collapsible.empty() && format == adsim::Format::Banner &&
                        r.network.profile().banner.collapsible &&
                        (requestId.empty() || !r.collapsibleIds.count(requestId));
    // The outcome is fixed at the request, not on arrival, so outcomes follow the order of the
    // LoadAd calls even when latencies differ.
    const adsim::LoadOutcome outcome = r.network.NextLoad(format);
    r.network.After(outcome.latency, [&r, v, failed, outcome, served, requestId, format] {
        if (v->destroyed) return;
        const ResponseInfo info = detail::MakeResponseInfo(r, outcome.adSource);
        if (auto error = detail::LoadError(outcome, info)) return failed(*error);
        // The id is spent only once an advert has arrived; after a failed load the same id can
        // still be served collapsible.
        if (served && !requestId.empty()) r.collapsibleIds.insert(requestId);
        v->loading = false;
        v->loaded = true;
        v->collapsible = served;
        v->response = info;
        detail::Trace("view_loaded", Fields(*v, {{"ad_source", outcome.adSource}, {"collapsible", served}}));
        Redraw(*v);
        if (auto* l = v->listener) r.network.Raise(v->gate, [l] { l->OnAdLoaded(); });
        // A plain refresh can arrive while the previous collapsible advert is still expanded; that
        // overlay no longer matches the view's content and is closed.
        if (!served && adsim::AdScreen::viewExpanded(v->key)) adsim::AdScreen::CollapseView(v->key);
        if (served) {
            // Opens expanded over the game; the player's collapse closes that overlay.
            detail::Trace("view_opened", Fields(*v));
            if (auto* l = v->listener) r.network.Raise(v->gate, [l] { l->OnAdOpened(); });
            adsim::AdScreen::ExpandView(v->key, [&r, v] {
                if (v->destroyed) return;
                detail::Trace("view_collapsed", Fields(*v));
                if (auto* l = v->listener) r.network.Raise(v->gate, [l] { l->OnAdClosed(); });
            });
        }
        // An advert that arrives in a hidden view has been reported as loaded, but counts no
        // impression and pays nothing.
        if (!v->visible) return;
        detail::Trace("view_impression", Fields(*v));
        if (auto* l = v->listener) r.network.Raise(v->gate, [l] { l->OnAdImpression(); });
        const AdValue value = detail::MakeValue(r.network, format, r.network.profile().format(format).revenue);
        detail::Trace("view_paid", Fields(*v, {{"value_micros", value.value_micros}, {"currency", value.currency_code}}));
        if (auto* l = v->paid) r.network.Raise(v->gate, [l, value] { l->OnPaidEvent(value); });
    });
}

void AdView::Show() {
    if (state_->destroyed) return;
    state_->visible = true;
    detail::Trace("view_show", Fields(*state_));
    Redraw(*state_);
}

void AdView::Hide() {
    if (state_->destroyed) return;
    state_->visible = false;
    detail::Trace("view_hide", Fields(*state_));
    Redraw(*state_);
}

void AdView::Destroy() {
    // Makes a second call harmless, which matters because the destructor calls Destroy again after
    // an explicit one.
    if (!state_ || state_->destroyed) return;
    state_->destroyed = true;
    // The flag and the gate come before RemoveView, so a collapse handler run during the removal
    // would return at once and no listener would hear of it.
    state_->gate->Close();
    adsim::AdScreen::RemoveView(state_->key);
    if (state_->initialized) detail::Trace("view_destroy", Fields(*state_));
}

// Before an advert has loaded this only stores the anchor; the load's own Redraw then uses it.
void AdView::SetPosition(AdPosition position) {
    state_->anchored = true;
    state_->position = position;
    Redraw(*state_);
}

void AdView::SetPosition(int x, int y) {
    state_->anchored = false;
    state_->x = x;
    state_->y = y;
    Redraw(*state_);
}

void AdView::SetAdListener(AdListener* listener) {
    state_->listener = listener;
}

void AdView::SetPaidEventListener(PaidEventListener* listener) {
    state_->paid = listener;
}

AdSize AdView::ad_size() const {
    return state_->size;
}

float AdView::height_in_pixels() const {
    return state_->initialized ? HeightDp(*state_) * Density() : 0;
}

float AdView::width_in_pixels() const {
    return state_->initialized ? state_->size.width() * Density() : 0;
}

bool AdView::is_loaded() const {
    // Destroy does not reset loaded, so both flags have to be tested.
    return state_->loaded && !state_->destroyed;
}

bool AdView::is_visible() const {
    return is_loaded() && state_->visible;
}

bool AdView::is_collapsible() const {
    return is_loaded() && state_->collapsible;
}

ResponseInfo AdView::GetResponseInfo() const {
    // A copy from the last successful load; a failed refresh does not replace it.
    return state_->response;
}

// The reference points into the view's state: it must not be kept beyond the AdView, and a new
// Initialize changes its text.
const std::string& AdView::ad_unit_id() const {
    return state_->unit;
}

}  // namespace sdk::admob
