/*
 * Creates the single Firebase app, answers the dependency check after a delay and supplies the
 * clock used for event times. Create reads the profile and seed from StandIn's options, so those
 * must be set beforehand. instance_ does not own the app; the caller's unique_ptr does, and
 * destroying it allows a new Create.
 */
#include "sdk/firebase/App.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "sdk/firebase/Behaviour.h"
#include "sdk/firebase/StandIn.h"
#include "sdk/standin/Deliveries.h"
#include "sdk/standin/Secret.h"

namespace sdk::firebase {

App::App(const AppOptions& options)
    : options_(options),
      behaviour_(std::make_unique<Behaviour>(LoadBehaviour(StandIn::options().profile))),
      deliveries_(std::make_unique<standin::Deliveries>()),
      seed_(StandIn::options().seed) {
    using namespace std::chrono;
    // Finds the wall time at which engine time was 0, so NowMillis can add engine time to it. If
    // the wall clock reads 1700000005000 at 5 s, zero is 1700000000000, and at 7.5 s NowMillis
    // gives 1700000007500. Later changes to the system clock have no effect.
    const double wall =
        duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
    epochMillisAtZero_ = wall - engine::Time::unscaledTime() * 1000.0;
}

// Modules are removed from the back one by one, because a vector does not promise that order
// itself. They go while instance_ and the other members are still valid.
App::~App() {
    while (!modules_.empty()) modules_.pop_back();
    instance_ = nullptr;
}

std::unique_ptr<App> App::Create() {
    return Create(StandIn::options().app);
}

std::unique_ptr<App> App::Create(const AppOptions& options) {
    if (instance_) {
        engine::log::Error("firebase: an app exists already; a second one is not created");
        return nullptr;
    }
    std::unique_ptr<App> app(new App(options));
    instance_ = app.get();
    engine::trace::Emit("firebase", {{"call", std::string("App.Create")},
                                     {"app_id", options.app_id},
                                     {"api_key", standin::Masked(options.api_key)}});
    return app;
}

App* App::GetInstance() {
    return instance_;
}

Future<DependencyStatus> App::CheckAndFixDependenciesAsync() {
    Promise<DependencyStatus> promise;
    // Copied now so that the delivery needs nothing from the app itself.
    const DependencyStatus status = behaviour_->dependencies.status;
    deliveries_->After(behaviour_->dependencies.latency, [promise, status]() mutable {
        engine::trace::Emit("firebase", {{"call", std::string("CheckAndFixDependenciesAsync")},
                                         {"status", engine::EnumToString(status)}});
        promise.Succeed(status);
    });
    return promise.future();
}

std::uint64_t App::NowMillis() const {
    return static_cast<std::uint64_t>(epochMillisAtZero_ + engine::Time::unscaledTime() * 1000.0);
}

}  // namespace sdk::firebase
