/*
 * Loads native adverts and reports what the app does with them. Load fills a NativeState from the
 * profile's assets and hands it over inside a NativeAd; the app draws the assets itself and
 * reports back through RegisterView, RecordImpression and PerformClick. Impressions and clicks are
 * traced at once, and their listener calls follow from a deferred step that holds the shared state
 * and checks destroyed again. Destroy closes the gate that those calls carry.
 */
#include "sdk/admob/NativeAd.h"

#include <utility>

#include "sdk/admob/AdMobRun.h"

namespace sdk::admob {

namespace detail {
// Shared between the NativeAd and its deferred steps, so a step that runs after the advert object
// is gone can still read destroyed.
struct NativeState {
    std::string unit;
    adsim::NativeAssets assets;
    ResponseInfo response;
    bool destroyed = false, impression = false;
    AdListener* listener = nullptr;
    PaidEventListener* paid = nullptr;
    std::shared_ptr<adsim::Gate> gate = std::make_shared<adsim::Gate>();
};
}  // namespace detail

namespace {

// Indexed by the enum's value, so the list must keep the order of NativeAdAsset: CallToAction is 6
// and gives "call_to_action". There is no range check.
const char* AssetName(NativeAdAsset a) {
    constexpr const char* names[] = {"image", "icon", "adchoices", "headline", "body",
                                     "advertiser", "call_to_action", "store", "price"};
    return names[static_cast<int>(a)];
}

// An empty sprite key means the advert has no such image; otherwise the scale is 1.
std::optional<NativeAdImage> Image(const std::string& sprite) {
    if (sprite.empty()) return std::nullopt;
    return NativeAdImage{sprite, 1};
}

}  // namespace

void NativeAd::Load(const std::string& unit, const AdRequest& request, LoadCallback done) {
    detail::Run& r = detail::run();
    auto fields = detail::RequestFields(unit, request);
    fields.insert(fields.begin(), {"format", std::string("native")});
    detail::Trace("load", std::move(fields));
    // The error decides the fields and ad decides the event name. They agree because each caller
    // passes exactly one of the two.
    auto answer = [&r, done, unit](std::shared_ptr<detail::NativeState> ad, std::optional<LoadAdError> error) {
        std::vector<engine::trace::Field> f{{"format", std::string("native")}, {"unit", unit}};
        if (error) {
            f.emplace_back("code", std::int64_t{error->code});
            f.emplace_back("message", error->message);
        }
        detail::Trace(ad ? "loaded" : "load_failed", std::move(f));
        // The raised call carries the copyable shared state and builds the unique_ptr only when it
        // runs, so ownership passes straight to done.
        r.network.Raise(nullptr, [done, ad, error] {
            done(ad ? std::make_unique<NativeAd>(ad) : nullptr, error);
        });
    };
    if (auto error = detail::RequestError(unit)) {
        r.network.After(0.05, [answer, e = *error] { answer(nullptr, e); });
        return;
    }
    // Drawn at the request, after the unit has been checked, so a refused request uses up no
    // outcome.
    const adsim::LoadOutcome outcome = r.network.NextLoad(adsim::Format::Native);
    r.network.After(outcome.latency, [&r, answer, outcome, unit] {
        const ResponseInfo info = detail::MakeResponseInfo(r, outcome.adSource);
        if (auto error = detail::LoadError(outcome, info)) return answer(nullptr, error);
        auto ad = std::make_shared<detail::NativeState>();
        ad->unit = unit;
        // Copied when the load completes, so the advert keeps its own assets.
        ad->assets = r.network.profile().nativeAssets;
        ad->response = info;
        answer(ad, std::nullopt);
    });
}

NativeAd::NativeAd(std::shared_ptr<detail::NativeState> state) : state_(std::move(state)) {}

NativeAd::~NativeAd() {
    Destroy();
}

// The accessors need a non-null state. They still answer after Destroy, which leaves the assets in
// place.
std::string NativeAd::headline() const { return state_->assets.headline; }
std::string NativeAd::body() const { return state_->assets.body; }
std::string NativeAd::advertiser() const { return state_->assets.advertiser; }
std::string NativeAd::call_to_action() const { return state_->assets.callToAction; }
std::string NativeAd::store() const { return state_->assets.store; }
std::string NativeAd::price() const { return state_->assets.price; }
double NativeAd::star_rating() const { return state_->assets.starRating; }
std::optional<NativeAdImage> NativeAd::icon() const { return Image(state_->assets.icon); }
std::optional<NativeAdImage> NativeAd::adchoices_icon() const { return Image(state_->assets.adChoices); }
ResponseInfo NativeAd::GetResponseInfo() const { return state_->response; }

// The profile gives at most one main image, so the list has one element or none.
std::vector<NativeAdImage> NativeAd::images() const {
    if (auto image = Image(state_->assets.image)) return {*image};
    return {};
}

// Only traces the pairing; nothing is stored, and PerformClick does not ask for an earlier
// registration. The id is traced as a signed number, so one with its top bit set shows as
// negative.
void NativeAd::RegisterView(NativeAdAsset asset, std::uint64_t view) {
    if (state_->destroyed) return;
    detail::Trace("native_register", {{"unit", state_->unit},
                                      {"asset", std::string(AssetName(asset))},
                                      {"view", static_cast<std::int64_t>(view)}});
}

// The impression is marked and traced at once, so a repeated call in the same frame does nothing.
void NativeAd::RecordImpression() {
    detail::Run& r = detail::run();
    auto s = state_;
    if (s->destroyed || s->impression) return;  // one impression per advert
    s->impression = true;
    detail::Trace("native_impression", {{"unit", s->unit}});
    const AdValue value = detail::MakeValue(r.network, adsim::Format::Native, r.network.profile().native.revenue);
    // Destroying the advert before this step runs drops the impression call, the paid trace and
    // the paid call together. The impression is raised ahead of the payment, and native_paid is
    // traced even without a paid listener.
    r.network.After(0, [&r, s, value] {
        if (s->destroyed) return;
        if (auto* l = s->listener) r.network.Raise(s->gate, [l] { l->OnAdImpression(); });
        detail::Trace("native_paid", {{"unit", s->unit}, {"value_micros", value.value_micros}});
        if (auto* l = s->paid) r.network.Raise(s->gate, [l, value] { l->OnPaidEvent(value); });
    });
}

// Unlike impressions, clicks are not limited to one: each call on a live advert is traced and
// reported.
void NativeAd::PerformClick(NativeAdAsset asset) {
    detail::Run& r = detail::run();
    auto s = state_;
    if (s->destroyed) return;
    detail::Trace("native_click", {{"unit", s->unit}, {"asset", std::string(AssetName(asset))}});
    r.network.After(0, [&r, s] {
        if (s->destroyed) return;
        // Both calls share one Raise, so the listener gets clicked and then opened as a single
        // unit.
        if (auto* l = s->listener) r.network.Raise(s->gate, [l] {
            l->OnAdClicked();
            l->OnAdOpened();
        });
    });
}

// Repeated calls return early, so the destructor adds nothing after an explicit Destroy.
void NativeAd::Destroy() {
    if (!state_ || state_->destroyed) return;
    state_->destroyed = true;
    state_->gate->Close();
    detail::Trace("native_destroy", {{"unit", state_->unit}});
}

// Pointers are read when a deferred step runs, so a listener set right after RecordImpression,
// before that step, still gets the call.
void NativeAd::SetAdListener(AdListener* listener) { state_->listener = listener; }
void NativeAd::SetPaidEventListener(PaidEventListener* listener) { state_->paid = listener; }

}  // namespace sdk::admob
