#include "engine/physics/TriggerPairs.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {

enum class Hook { Enter, Stay, Exit };

Collider2D* Live(ObjectId id) {
    return static_cast<Collider2D*>(detail::Resolve(id));
}

// Every active and enabled behaviour of the object, the colliders themselves included (their
// hooks are empty). Walked by index: a hook may add components. Nothing is freed during a hook
// (destroys wait for the end of the frame), so the two colliders stay valid.
void Send(Hook hook, Collider2D& self, Collider2D& other) {
    const auto& list = self.gameObject().components();
    for (std::size_t i = 0; i < list.size(); ++i) {
        Component& c = *list[i];
        if (!c.isBehaviour() || !static_cast<Behaviour&>(c).isActiveAndEnabled()) continue;
        switch (hook) {
            case Hook::Enter:
                c.OnTriggerEnter2D(other);
                break;
            case Hook::Stay:
                c.OnTriggerStay2D(other);
                break;
            case Hook::Exit:
                c.OnTriggerExit2D(other);
                break;
        }
    }
}

}  // namespace

void TriggerPairs::Update(const Touching& touching) {
    scratch_.clear();
    for (auto [a, b] : touching) {
        if (b.index < a.index) std::swap(a, b);
        scratch_.push_back({std::uint64_t(a.index) << 32 | b.index, a, b});
    }
    auto byKey = [](const Pair& p, const Pair& q) { return p.key < q.key; };
    if (!std::is_sorted(scratch_.begin(), scratch_.end(), byKey))
        std::sort(scratch_.begin(), scratch_.end(), byKey);
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end(),
                               [](const Pair& p, const Pair& q) { return p.key == q.key; }),
                   scratch_.end());

    // Merge the old set into the new one: kept pairs stay, new ones enter, missing ones exit.
    events_.clear();
    auto old = pairs_.begin();
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        Pair& now = scratch_[i];
        for (; old != pairs_.end() && old->key < now.key; ++old)
            events_.push_back({Kind::Exit, 0, *old});
        if (old != pairs_.end() && old->key == now.key) {
            now.enteredA = old->enteredA;
            now.enteredB = old->enteredB;
            events_.push_back({Kind::Stay, i, now});
            ++old;
        } else {
            events_.push_back({Kind::Enter, i, now});
        }
    }
    for (; old != pairs_.end(); ++old) events_.push_back({Kind::Exit, 0, *old});
    pairs_.swap(scratch_);

    std::vector<Event> events = std::move(events_);
    Deliver(events);
    events.clear();
    events_ = std::move(events);  // keeps the capacity
}

void TriggerPairs::Drop(const Collider2D& collider) {
    ObjectId id = collider.id();
    std::vector<Event> exits;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.a != id && p.b != id) return false;
        exits.push_back({Kind::Exit, 0, p});
        return true;
    });
    if (exits.empty()) return;
    Deliver(exits);
}

TriggerPairs::Pair* TriggerPairs::FindPair(const Event& e) {
    if (e.at < pairs_.size() && pairs_[e.at].key == e.pair.key && pairs_[e.at].a == e.pair.a)
        return &pairs_[e.at];
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), e.pair.key,
                               [](const Pair& p, std::uint64_t k) { return p.key < k; });
    return it != pairs_.end() && it->a == e.pair.a && it->b == e.pair.b ? &*it : nullptr;
}

void TriggerPairs::Deliver(const std::vector<Event>& events) {
    for (const Event& e : events) {
        if (e.kind == Kind::Exit) {
            // Ended pairs are out of the set already; each side hears of the end if it heard of the
            // start.
            Collider2D* a = Live(e.pair.a);
            if (a && e.pair.enteredA)
                if (Collider2D* b = Live(e.pair.b)) Send(Hook::Exit, *a, *b);
            a = Live(e.pair.a);
            if (a && e.pair.enteredB)
                if (Collider2D* b = Live(e.pair.b)) Send(Hook::Exit, *b, *a);
            continue;
        }
        Hook hook = e.kind == Kind::Enter ? Hook::Enter : Hook::Stay;
        for (int side = 0; side < 2; ++side) {
            // Looked up again before each side: the previous hook may have ended the pair.
            Pair* p = FindPair(e);
            Collider2D* a = Live(e.pair.a);
            Collider2D* b = Live(e.pair.b);
            if (!p || !a || !b) break;
            bool& entered = side == 0 ? p->enteredA : p->enteredB;
            Hook h = entered ? hook : Hook::Enter;  // a side that missed its enter gets it first
            entered = true;
            if (side == 0)
                Send(h, *a, *b);
            else
                Send(h, *b, *a);
        }
    }
}

}  // namespace engine
