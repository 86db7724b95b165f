#pragma once
// The Firebase app, as the real SDK's firebase::App: created once per run, it owns the modules
// (analytics, remote config, messaging) initialised on it. The stand-in's behaviour comes from
// the profile and seed set with StandIn::Configure before the app is created.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text/Enum.h"
#include "sdk/firebase/Future.h"

namespace sdk::standin {
class Deliveries;
}

namespace sdk::firebase {

struct Behaviour;

// The names of the platform's answers to the dependency check.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther
};

enum class InitResult { Success, FailedMissingDependency };

struct AppOptions {
    std::string app_id = "1:000000000000:android:0000000000000000";
    std::string api_key;  // never logged or traced in clear
    std::string project_id = "vorn-local";
};

class App {
  public:
    // A module lives as long as its app; modules go in the reverse order of their creation.
    class Module {
      public:
        virtual ~Module() = default;
    };

    // Null (logged) while another app exists.
    static std::unique_ptr<App> Create();  // the options given to StandIn::Configure
    static std::unique_ptr<App> Create(const AppOptions& options);
    static App* GetInstance();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    const AppOptions& options() const { return options_; }

    // Whether the device can run the Firebase modules; completes on the main thread.
    Future<DependencyStatus> CheckAndFixDependenciesAsync();

    // Stand-in internals used by the modules.
    const Behaviour& behaviour() const { return *behaviour_; }
    standin::Deliveries& deliveries() { return *deliveries_; }
    // Wall-clock milliseconds since 1970 that advance with the engine's real time.
    std::uint64_t NowMillis() const;
    std::uint64_t seed() const { return seed_; }
    template <class M>
    M* Find() const {
        for (const auto& m : modules_)
            if (auto* found = dynamic_cast<M*>(m.get())) return found;
        return nullptr;
    }
    template <class M>
    M& Add(std::unique_ptr<M> module) {
        M& added = *module;
        modules_.push_back(std::move(module));
        return added;
    }

  private:
    explicit App(const AppOptions& options);

    AppOptions options_;
    std::unique_ptr<Behaviour> behaviour_;
    std::unique_ptr<standin::Deliveries> deliveries_;
    std::uint64_t seed_;
    double epochMillisAtZero_ = 0;
    std::vector<std::unique_ptr<Module>> modules_;
    static inline App* instance_ = nullptr;
};

}  // namespace sdk::firebase

template <>
struct engine::EnumNames<sdk::firebase::DependencyStatus> {
    using S = sdk::firebase::DependencyStatus;
    static constexpr engine::EnumMember<S> members[] = {
        {S::Available, "Available"},
        {S::UnavailableDisabled, "UnavailableDisabled"},
        {S::UnavailableInvalid, "UnavailableInvalid"},
        {S::UnavailableMissing, "UnavailableMissing"},
        {S::UnavailablePermission, "UnavailablePermission"},
        {S::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
        {S::UnavailableUpdating, "UnavailableUpdating"},
        {S::UnavailableOther, "UnavailableOther"}};
};
