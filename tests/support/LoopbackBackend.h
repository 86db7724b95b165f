#pragma once
// The embedded backend for tests on the virtual clock. Each frame, before the routines run, it
// waits (in real time) for the requests in flight to finish, so a request that the backend
// answers completes in the frame after it was sent, whatever the machine's speed. Requests the
// backend is told to hold are not waited for: they end by their own time-outs.
// Header-only: link sdk_backend and engine_web.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/World.h"
#include "engine/web/WebClient.h"
#include "sdk/backend/Backend.h"

namespace vorn::testing {

class LoopbackBackend {
  public:
    // The frame hook shares the backend, so the world and this object may go in either order.
    explicit LoopbackBackend(engine::World& world, sdk::backend::BackendOptions options = {})
        : state_(std::make_shared<State>()) {
        base_ = state_->backend.Start(std::move(options));
        world.AddHook(engine::World::Phase::Input, [state = state_] { state->Settle(); });
    }

    const std::string& base() const { return base_; }
    std::string Url(std::string_view route) const { return base_ + std::string(route); }
    sdk::backend::Backend& backend() { return state_->backend; }
    std::size_t probes() const { return state_->backend.probeCount(); }
    void SetProbeMode(sdk::backend::ProbeMode mode) {
        state_->holding = mode == sdk::backend::ProbeMode::Hang;
        state_->backend.SetProbeMode(mode);
    }

    // Waits in real time until the backend holds `count` probes (requests are not sent without
    // polling). False after two seconds.
    bool WaitUntilHeld(std::size_t count) {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (probes() < count && std::chrono::steady_clock::now() < end)
            engine::WebClient::Main().Wait(0.005);
        return probes() >= count;
    }

  private:
    struct State {
        sdk::backend::Backend backend;
        bool holding = false;
        void Settle() {
            backend.Poll();
            auto& client = engine::WebClient::Main();
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
            while (!holding && client.activeCount() > 0 && std::chrono::steady_clock::now() < end)
                client.Wait(0.005);
            client.Poll();
        }
    };
    std::shared_ptr<State> state_;
    std::string base_;
};

}  // namespace vorn::testing
