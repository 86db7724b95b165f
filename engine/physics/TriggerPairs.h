#pragma once
// Which colliders overlap, frame to frame, and the trigger hooks that follow from it. Hooks are
// delivered after the set is updated and each is checked again just before it is sent, since
// a hook may disable or destroy colliders.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Collider2D;

class TriggerPairs {
public:
    using Touching = std::vector<std::pair<ObjectId, ObjectId>>;
    // The colliders touching this frame (any order, repeats allowed; at least one of each pair
    // a trigger); quickest when already in id order.
    void Update(const Touching& touching);
    // A collider leaves the world: its pairs end now, with exit hooks to both sides.
    void Drop(const Collider2D& collider);
    std::size_t size() const { return pairs_.size(); }

private:
    struct Pair {
        std::uint64_t key;  // lower slot index in the high half
        ObjectId a, b;
        bool enteredA = false, enteredB = false;
    };
    enum class Kind { Enter, Stay, Exit };
    struct Event {
        Kind kind;
        std::size_t at;  // index in pairs_ when made (Enter, Stay)
        Pair pair;
    };
    Pair* FindPair(const Event& e);
    void Deliver(const std::vector<Event>& events);

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> scratch_;
    std::vector<Event> events_;  // reused between frames
};

}  // namespace engine
