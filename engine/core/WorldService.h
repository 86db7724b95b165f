#pragma once
// A per-World engine service (physics, input): made on first use and kept alive by the frame
// hook it runs in, so it goes away with its World's hooks, after the World's scenes are unloaded.
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/World.h"

namespace engine {

// T provides `static constexpr World::Phase kPhase` and `void RunFrame()`.
template <class T>
class WorldService {
public:
    // The current World's service, or null when it has none yet (or no World exists).
    static T* Find() {
        World* world = World::TryGet();
        for (auto& [w, s] : live_)
            if (w == world) return s;
        return nullptr;
    }

    // The current World's service, made if needed; null only without a World.
    static T* Get() {
        if (T* s = Find()) return s;
        World* world = World::TryGet();
        if (!world) return nullptr;
        auto holder = std::make_shared<Holder>(world);
        world->AddHook(T::kPhase, [holder] { holder->service.RunFrame(); });
        return &holder->service;
    }

private:
    struct Holder {
        explicit Holder(World* w) : world(w) { live_.emplace_back(w, &service); }
        ~Holder() { std::erase(live_, std::pair<World*, T*>(world, &service)); }
        Holder(const Holder&) = delete;
        Holder& operator=(const Holder&) = delete;
        World* world;
        T service;
    };
    // One entry per World that has the service (Worlds may nest).
    static inline std::vector<std::pair<World*, T*>> live_;
};

}  // namespace engine
