/*
 * Holds delayed calls and runs the due ones from a hook in the World's Input phase. After()
 * attaches that hook on its first use in a World and stamps each call with a due time and a
 * running number. Run() takes the due calls out of the queue, then runs them sorted by both.
 */
#include "sdk/standin/Deliveries.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace sdk::standin {

void Deliveries::Attach() {
    if (hooks_.inCurrentWorld()) return;
    // Reached only when the current World has no hook of ours yet, so what is still queued belongs
    // to an earlier one.
    calls_.clear();
    hooks_.Add(engine::World::Phase::Input, [this] { Run(); });
}

void Deliveries::After(double seconds, std::function<void()> call) {
    if (!engine::World::TryGet()) {
        engine::log::Error("sdk: a callback was queued with no World running; it is dropped");
        return;
    }
    Attach();
    calls_.push_back(
        {engine::Time::unscaledTime() + std::max(0.0, seconds), nextOrder_++, std::move(call)});
}

void Deliveries::Run() {
    const double now = engine::Time::unscaledTime() + 1e-9;
    auto due = std::stable_partition(calls_.begin(), calls_.end(),
                                     [now](const Call& c) { return c.due > now; });
    if (due == calls_.end()) return;
    // The due calls are moved out first, because a running call may reach After() and grow calls_,
    // which would invalidate iterators into it.
    std::vector<Call> ready(std::make_move_iterator(due), std::make_move_iterator(calls_.end()));
    calls_.erase(due, calls_.end());
    std::sort(ready.begin(), ready.end(), [](const Call& a, const Call& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    // A call may queue more, or destroy this object with its owner: then the rest are dropped.
    std::weak_ptr<int> alive = life_;
    for (Call& c : ready) {
        if (alive.expired()) return;
        c.run();
    }
}

}  // namespace sdk::standin
