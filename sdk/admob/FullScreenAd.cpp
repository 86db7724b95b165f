/*
 * Loads a full-screen advert into a shared FullScreenState and plays it once, turning the
 * simulator's events into traces and listener calls. LoadFullScreen answers with a state or an
 * error; the advert object wraps the state, and ShowAd's event handlers hold the same pointer, so
 * a late event still finds it after the advert object is gone. The shown and destroyed flags are
 * set here and not cleared, which makes an advert single use. Listener calls go out through Raise
 * with the state's gate, which Destroy closes.
 */
#include "sdk/admob/FullScreenAd.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "sdk/adsim/Presentation.h"
#include "sdk/admob/AdMobRun.h"
#include "sdk/admob/FullScreenState.h"

namespace sdk::admob {

using detail::FullScreenState;

// The names go into traces and log lines. The switch has no default, and the empty string covers a
// value outside the enum.
const char* FormatName(FullScreenFormat format) {
    switch (format) {
        case FullScreenFormat::Interstitial: return "interstitial";
        case FullScreenFormat::Rewarded: return "rewarded";
        case FullScreenFormat::AppOpen: return "app_open";
    }
    return "";
}

namespace detail {

adsim::Format SimFormat(FullScreenFormat format) {
    switch (format) {
        case FullScreenFormat::Interstitial: return adsim::Format::Interstitial;
        case FullScreenFormat::Rewarded: return adsim::Format::Rewarded;
        case FullScreenFormat::AppOpen: return adsim::Format::AppOpen;
    }
    return adsim::Format::Interstitial;
}

// Both the refused and the accepted request answer through After, so done does not run inside this
// call. done must be callable, as it is invoked without a test.
void LoadFullScreen(FullScreenFormat format, const std::string& unit, const AdRequest& request,
                    std::function<void(std::shared_ptr<FullScreenState>, std::optional<LoadAdError>)> done) {
    Run& r = run();
    auto fields = RequestFields(unit, request);
    fields.emplace_back("format", std::string(FormatName(format)));
    Trace("load", fields);
    // Every path ends here. When ad is null the error must be set, because its code and message
    // are read unchecked. The gate is null since no advert object exists yet whose Destroy could
    // cancel the call.
    auto answer = [&r, done, format, unit](std::shared_ptr<FullScreenState> ad, std::optional<LoadAdError> error) {
        std::vector<engine::trace::Field> f{{"format", std::string(FormatName(format))}, {"unit", unit}};
        if (ad) {
            f.emplace_back("ad_source", ad->response.loaded_adapter_response_info.ad_source_name);
        } else {
            f.emplace_back("code", std::int64_t{error->code});
            f.emplace_back("message", error->message);
        }
        Trace(ad ? "loaded" : "load_failed", std::move(f));
        r.network.Raise(nullptr, [done, ad, error] { done(ad, error); });
    };
    // A refused request returns before NextLoad, so it takes no outcome from the simulator.
    if (auto error = RequestError(unit)) {
        r.network.After(0.05, [answer, e = *error] { answer(nullptr, e); });
        return;
    }
    // The outcome is drawn when the request is made, not when its latency ends. Outcomes therefore
    // follow the order of Load calls, even if a later request has a shorter latency and answers
    // first.
    const adsim::LoadOutcome outcome = r.network.NextLoad(SimFormat(format));
    r.network.After(outcome.latency, [&r, answer, outcome, format, unit] {
        const ResponseInfo info = MakeResponseInfo(r, outcome.adSource);
        // An empty result from LoadError means success; the same info then goes into the state,
        // where GetResponseInfo and show errors read it.
        if (auto error = LoadError(outcome, info)) return answer(nullptr, error);
        auto ad = std::make_shared<FullScreenState>();
        ad->format = format;
        ad->unit = unit;
        ad->response = info;
        ad->loadedAt = engine::Time::unscaledTime();
        answer(ad, std::nullopt);
    });
}

}  // namespace detail

FullScreenAd::FullScreenAd(std::shared_ptr<FullScreenState> state) : state_(std::move(state)) {}

FullScreenAd::~FullScreenAd() {
    Destroy();
}

bool FullScreenAd::CanShowAd() const {
    return state_ && !state_->shown && !state_->destroyed;
}

// Only the first call has an effect, so an explicit Destroy followed by the destructor closes the
// gate and traces once. The flag also makes ShowAd's handlers drop events that arrive later.
void FullScreenAd::Destroy() {
    if (!state_ || state_->destroyed) return;
    state_->destroyed = true;
    state_->gate->Close();
    detail::Trace("destroy", {{"format", std::string(FormatName(state_->format))}, {"unit", state_->unit}});
}

ResponseInfo FullScreenAd::GetResponseInfo() const {
    return state_ ? state_->response : ResponseInfo{};
}

const std::string& FullScreenAd::ad_unit_id() const {
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const std::string none;
    return state_ ? state_->unit : none;
}

// The pointer is read when an event happens: a replacement applies to later events, while a call
// already handed to Raise keeps the old listener.
void FullScreenAd::SetFullScreenContentListener(FullScreenContentListener* listener) {
    if (state_) state_->content = listener;
}

void FullScreenAd::SetPaidEventListener(PaidEventListener* listener) {
    if (state_) state_->paid = listener;
}

// Needs a state, since its format is read before CanShowAd is asked. The handlers capture s rather
// than this, so they do not depend on the advert object's lifetime.
void FullScreenAd::ShowAd(UserEarnedRewardListener* reward) {
    detail::Run& r = detail::run();
    auto s = state_;
    const std::string format = FormatName(s->format);
    // Puts format and unit ahead of the extra fields, so a failed show is traced as format, unit,
    // code, message.
    const auto fields = [s, format](std::vector<engine::trace::Field> more = {}) {
        more.insert(more.begin(), {{"format", format}, {"unit", s->unit}});
        return more;
    };
    // The SDK's side: trace, then hand the listener call (read now, on the main thread) over.
    auto content = [&r, s, fields](const char* call, std::function<void(FullScreenContentListener&)> f,
                                   std::vector<engine::trace::Field> more = {}) {
        // After Destroy both the trace and the listener call are dropped. Without a listener the
        // trace is still written.
        if (s->destroyed) return;
        detail::Trace(call, fields(std::move(more)));
        if (auto* l = s->content) r.network.Raise(s->gate, [l, f] { f(*l); });
    };
    // The destroyed flag is tested first: a second show of a live advert gives code 1, while a
    // shown and then destroyed one gives code 4. In the destroyed case content drops the event, so
    // only the warning is left.
    if (!CanShowAd()) {
        const AdError error = detail::MakeError(
            s->destroyed ? adsim::ErrorProfile{4, "The ad has been destroyed."}
                         : adsim::ErrorProfile{1, "The ad has already been shown."},
            s->response);
        engine::log::Warning("admob: show of a " + format + " advert that cannot be shown: " + error.message);
        // Deferred so that the listener is not called from inside ShowAd.
        r.network.After(0, [content, error] {
            content("show_failed", [error](auto& l) { l.OnAdFailedToShowFullScreenContent(error); },
                    {{"code", std::int64_t{error.code}}, {"message", error.message}});
        });
        return;
    }
    // Set before presenting, so a repeated call is refused while the advert is still up.
    // failedToShow does not clear it, so a failed presentation uses the advert up too.
    s->shown = true;
    detail::Trace("show", fields());
    const adsim::Format sim = detail::SimFormat(s->format);
    adsim::FullScreenEvents events;
    events.failedToShow = [content, s](const adsim::ErrorProfile& e) {
        const AdError error = detail::MakeError(e, s->response);
        content("show_failed", [error](auto& l) { l.OnAdFailedToShowFullScreenContent(error); },
                {{"code", std::int64_t{error.code}}, {"message", error.message}});
    };
    events.displayed = [content] {
        content("showed", [](auto& l) { l.OnAdShowedFullScreenContent(); });
        content("impression", [](auto& l) { l.OnAdImpression(); });
    };
    // Goes to the paid listener instead of the content listener, so it repeats the destroyed test
    // that content makes for the other events.
    events.paid = [&r, s, fields, sim](double revenue) {
        if (s->destroyed) return;
        const AdValue value = detail::MakeValue(r.network, sim, revenue);
        detail::Trace("paid", fields({{"value_micros", value.value_micros},
                                      {"currency", value.currency_code},
                                      {"precision", std::string(PrecisionName(value.precision_type))}}));
        if (auto* l = s->paid) r.network.Raise(s->gate, [l, value] { l->OnPaidEvent(value); });
    };
    events.clicked = [content] { content("clicked", [](auto& l) { l.OnAdClicked(); }); };
    // The reward is a default-built AdReward. It is traced even when reward is null, as it is for
    // interstitials. The raw pointer is held from the show onwards, so the listener must live
    // until the reward has been delivered or the advert destroyed.
    events.rewarded = [&r, s, fields, reward] {
        if (s->destroyed) return;
        const AdReward earned;
        detail::Trace("reward", fields({{"type", earned.type}, {"amount", earned.amount}}));
        if (reward) r.network.Raise(s->gate, [reward, earned] { reward->OnUserEarnedReward(earned); });
    };
    events.closed = [content] {
        content("dismissed", [](auto& l) { l.OnAdDismissedFullScreenContent(); });
    };
    adsim::PresentFullScreen(r.network, sim, "AdMob", std::move(events));
}

}  // namespace sdk::admob
