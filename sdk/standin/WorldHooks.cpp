/*
 * Registers hooks and handlers with the current World and keeps their ids for removal. Bind() ties
 * the object to one World by serial number, and each add goes through it; a serial of 0 means not
 * bound.
 */
#include "sdk/standin/WorldHooks.h"

#include <utility>

namespace sdk::standin {

engine::World& WorldHooks::Bind() {
    engine::World& world = engine::World::Get();
    if (world.serial() != serial_) {
        // serial_ still holds the old number here, so Clear() only forgets the old ids and does
        // not try to remove them from the new World.
        Clear();
        serial_ = world.serial();
    }
    return world;
}

void WorldHooks::Add(engine::World::Phase phase, std::function<void()> hook) {
    engine::World& world = Bind();
    hooks_.push_back(world.AddHook(phase, std::move(hook)));
}

void WorldHooks::OnPause(std::function<void(bool)> handler) {
    pause_.push_back(Bind().applicationPause.Add(std::move(handler)));
}

void WorldHooks::OnQuit(std::function<void()> handler) {
    quit_.push_back(Bind().applicationQuit.Add(std::move(handler)));
}

bool WorldHooks::inCurrentWorld() const {
    const engine::World* world = engine::World::TryGet();
    return serial_ != 0 && world && world->serial() == serial_;
}

void WorldHooks::Clear() {
    if (inCurrentWorld()) {
        engine::World& world = engine::World::Get();
        for (auto id : hooks_) world.RemoveHook(id);
        for (auto h : pause_) world.applicationPause.Remove(h);
        for (auto h : quit_) world.applicationQuit.Remove(h);
    }
    hooks_.clear();
    pause_.clear();
    quit_.clear();
    // Unbound again, so a second Clear() has nothing to do and the next add binds to whichever
    // World is then current.
    serial_ = 0;
}

}  // namespace sdk::standin
