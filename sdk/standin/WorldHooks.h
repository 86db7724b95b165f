#pragma once
// Frame hooks and application-event handlers a stand-in adds to the World it runs in, removed
// together when this goes (unless that World has gone first).
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace sdk::standin {

class WorldHooks {
  public:
    WorldHooks() = default;
    ~WorldHooks() { Clear(); }
    WorldHooks(const WorldHooks&) = delete;
    WorldHooks& operator=(const WorldHooks&) = delete;

    // Each needs a World; the first one fixes which.
    void Add(engine::World::Phase phase, std::function<void()> hook);
    void OnPause(std::function<void(bool paused)> handler);
    void OnQuit(std::function<void()> handler);
    // Whether hooks are in the current World.
    bool inCurrentWorld() const;
    void Clear();

  private:
    engine::World& Bind();

    std::uint64_t serial_ = 0;
    std::vector<engine::World::HookId> hooks_;
    std::vector<engine::EventHandle> pause_, quit_;
};

}  // namespace sdk::standin
