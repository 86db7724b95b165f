/*
 * Simulates the Facebook calls in memory: each call is traced, and results that take time are
 * handed to the deliveries of the current run's State. Init sets initialized only when its
 * delivery runs, and sharing, app events and activation read that flag at the moment they are
 * called. A refused call is still traced, with a field saying it did not go through.
 */
#include "sdk/facebook/FB.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "sdk/facebook/Behaviour.h"
#include "sdk/facebook/StandIn.h"
#include "sdk/standin/Deliveries.h"
#include "sdk/standin/PerRun.h"
#include "sdk/standin/Secret.h"

namespace sdk::facebook {
namespace {

// initCalled is set as soon as Init is accepted, initialized only once it has completed
// successfully. Between the two, a second Init is already ignored while shares and events are
// still refused.
struct State {
    bool initCalled = false;
    bool initialized = false;
    FB::HideUnityDelegate onHideUnity;
    int posts = 0;
    standin::Deliveries deliveries;
};

standin::PerRun<State>& run() {
    static standin::PerRun<State> state;
    return state;
}

// Puts "call" ahead of the caller's fields, so every entry starts with the name of the call.
void Trace(const char* call, std::vector<engine::trace::Field> fields = {}) {
    fields.insert(fields.begin(), {"call", std::string(call)});
    engine::trace::Emit("facebook", std::move(fields));
}

// A share answers after a moment: a post id, or why not.
void Share(std::vector<engine::trace::Field> fields, FB::ShareDelegate callback) {
    State& s = run().Get();
    FB::ShareResult result;
    // The outcome is fixed here, not when the callback runs: a share made just before Init
    // completes still reports the error. Only accepted shares advance the counter, so the first id
    // is post_1 even after refusals.
    if (!s.initialized)
        result.error = "The Facebook SDK is not initialised";
    else
        result.postId = "post_" + std::to_string(++s.posts);
    fields.emplace_back("ok", result.error.empty());
    Trace("Share", std::move(fields));
    if (!result.error.empty()) engine::log::Error("facebook: share before Init completed; refused");
    s.deliveries.After(0.5, [result, callback = std::move(callback)] {
        if (callback) callback(result);
    });
}

}  // namespace

void FB::LogAppEvent(const std::string& logEvent, std::optional<float> valueToSum,
                     const Parameters& parameters) {
    const bool ok = run().Get().initialized;
    if (!ok) engine::log::Error("facebook: LogAppEvent before Init completed; \"" + logEvent + "\" is dropped");
    std::vector<engine::trace::Field> fields{{"event", logEvent}};
    // Tests whether a value was given, not its size, so a sum of 0 is recorded too.
    if (valueToSum) fields.emplace_back("value_to_sum", static_cast<double>(*valueToSum));
    for (const auto& [key, value] : parameters) fields.emplace_back("param." + key, value);
    fields.emplace_back("sent", ok);
    Trace("LogAppEvent", std::move(fields));
}

void FB::ShareLink(const std::string& contentURL, const std::string& contentTitle,
                   const std::string& contentDescription, const std::string& photoURL,
                   ShareDelegate callback) {
    Share({{"kind", std::string("link")},
           {"url", contentURL},
           {"title", contentTitle},
           {"description", contentDescription},
           {"photo_url", photoURL}},
          std::move(callback));
}

void FB::SharePhoto(int width, int height, const std::string& caption, ShareDelegate callback) {
    Share({{"kind", std::string("photo")},
           {"width", std::int64_t{width}},
           {"height", std::int64_t{height}},
           {"caption", caption}},
          std::move(callback));
}

void FB::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
    State& s = run().Get();
    const StandInOptions& options = StandIn::options();
    Trace("Init", {{"app_id", standin::Masked(options.appId)}});
    // This comes after the trace, so a repeated Init shows up there, but neither of its callbacks
    // is kept or run.
    if (s.initCalled) return engine::log::Warning("facebook: Init called again; ignored");
    s.initCalled = true;
    s.onHideUnity = std::move(onHideUnity);
    const Behaviour behaviour = LoadBehaviour(options.profile);
    // An empty app id makes Init fail whatever the profile says. The failure still goes through
    // the delivery below, so the caller gets its callback.
    const bool works = behaviour.initSucceeds && !options.appId.empty();
    if (options.appId.empty()) engine::log::Error("facebook: no app id is configured; Init fails");
    s.deliveries.After(behaviour.initLatency, [&s, works, done = std::move(onInitComplete)] {
        // Set before done runs, so the callback can ask IsInitialized and get the final answer.
        // The captured State is the one that owns these deliveries.
        s.initialized = works;
        Trace("InitComplete", {{"initialized", works}});
        if (done) done();
    });
}

bool FB::IsInitialized() {
    return run().Get().initialized;
}

void FB::ActivateApp() {
    const bool ok = run().Get().initialized;
    if (!ok) engine::log::Error("facebook: ActivateApp before Init completed; ignored");
    Trace("ActivateApp", {{"sent", ok}});
}

void FB::Mobile::SetAdvertiserTrackingEnabled(bool enabled) {
    Trace("SetAdvertiserTrackingEnabled", {{"enabled", enabled}});
}

void StandIn::HideGame(bool hidden) {
    State& s = run().Get();
    // The meaning flips on the way out: HideGame(true) calls the delegate with isGameShown false.
    // The delegate is looked up at delivery, so one registered by Init in the meantime is used.
    s.deliveries.After(0, [&s, hidden] {
        Trace("HideUnity", {{"isGameShown", !hidden}});
        if (s.onHideUnity) s.onHideUnity(!hidden);
    });
}

}  // namespace sdk::facebook
