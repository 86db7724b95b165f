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

struct State {
    bool initCalled = false;
    bool initialized = false;
    FB::HideUnityDelegate onHideUnity;
    standin::Deliveries deliveries;
};

standin::PerRun<State>& run() {
    static standin::PerRun<State> state;
    return state;
}

void Trace(const char* call, std::vector<engine::trace::Field> fields = {}) {
    fields.insert(fields.begin(), {"call", std::string(call)});
    engine::trace::Emit("facebook", std::move(fields));
}

}  // namespace

void FB::Init(InitDelegate onInitComplete, HideUnityDelegate onHideUnity) {
    State& s = run().Get();
    const StandInOptions& options = StandIn::options();
    Trace("Init", {{"app_id", standin::Masked(options.appId)}});
    if (s.initCalled) return engine::log::Warning("facebook: Init called again; ignored");
    s.initCalled = true;
    s.onHideUnity = std::move(onHideUnity);
    const Behaviour behaviour = LoadBehaviour(options.profile);
    const bool works = behaviour.initSucceeds && !options.appId.empty();
    if (options.appId.empty()) engine::log::Error("facebook: no app id is configured; Init fails");
    s.deliveries.After(behaviour.initLatency, [&s, works, done = std::move(onInitComplete)] {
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
    s.deliveries.After(0, [&s, hidden] {
        Trace("HideUnity", {{"isGameShown", !hidden}});
        if (s.onHideUnity) s.onHideUnity(!hidden);
    });
}

}  // namespace sdk::facebook
