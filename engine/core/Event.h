#pragma once
// Multicast callback. Add returns a stable handle; Remove(handle) takes exactly that handler.
// Handlers may also be keyed (an owner's address): Remove(key) takes the most recently added
// handler with that key, like removing a delegate, so a handler added twice and removed once
// still runs once. Adding or removing during Invoke is safe: the call list is fixed at its start.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

using EventHandle = std::uint64_t;

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    EventHandle Add(Handler h, const void* key = nullptr) {
        EventHandle id = ++next_;
        entries_.push_back(std::make_shared<Entry>(Entry{id, key, std::move(h), true}));
        return id;
    }
    bool Remove(EventHandle id) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](auto& e) { return e->id == id; });
        return Erase(it);
    }
    bool RemoveKey(const void* key) {
        auto it = std::find_if(entries_.rbegin(), entries_.rend(), [&](auto& e) { return e->key == key; });
        return it != entries_.rend() && Erase(std::next(it).base());
    }
    void Clear() {
        for (auto& e : entries_) e->live = false;
        entries_.clear();
    }
    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (e->live) e->handler(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    struct Entry {
        EventHandle id;
        const void* key;
        Handler handler;
        bool live;
    };
    bool Erase(typename std::vector<std::shared_ptr<Entry>>::iterator it) {
        if (it == entries_.end()) return false;
        (*it)->live = false;
        entries_.erase(it);
        return true;
    }
    std::vector<std::shared_ptr<Entry>> entries_;
    EventHandle next_ = 0;
};

}  // namespace engine
