#pragma once
// The live (active and enabled) behaviours of one class in the current World, kept as they are
// enabled and disabled, so per-frame passes (cameras, renderers) read a list instead of walking
// every object. A class is followed from its first request on:
//
//   for (Camera* c : World::Get().Live<Camera>().InHierarchyOrder()) ...
//
// Enable order is kept in items(); InHierarchyOrder() is the scene-by-scene pre-order the
// hierarchy walk would give (re-sorted only after the list or the hierarchy changed).
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

namespace detail {
class LiveListBase {
public:
    virtual ~LiveListBase() = default;
    virtual void Offer(Behaviour& b) = 0;
    virtual void Withdraw(Behaviour& b) = 0;
};
}  // namespace detail

template <class T>
class LiveList final : public detail::LiveListBase {
public:
    const std::vector<T*>& items() const { return items_; }
    std::uint64_t version() const { return version_; }

    const std::vector<T*>& InHierarchyOrder() {
        const std::uint64_t hierarchy = detail::HierarchyVersion();
        if (sortedVersion_ == version_ && sortedHierarchy_ == hierarchy) return sorted_;
        GameObject::RankHierarchy();
        sorted_ = items_;
        std::sort(sorted_.begin(), sorted_.end(),
                  [](const T* a, const T* b) { return a->gameObject().hierarchyRank() < b->gameObject().hierarchyRank() ||
                                                      (a->gameObject().hierarchyRank() == b->gameObject().hierarchyRank() &&
                                                       Index(*a) < Index(*b)); });
        sortedVersion_ = version_;
        sortedHierarchy_ = hierarchy;
        return sorted_;
    }

    void Offer(Behaviour& b) override {
        if (T* t = b.As<T>()) {
            items_.push_back(t);
            ++version_;
        }
    }
    void Withdraw(Behaviour& b) override {
        if (T* t = b.As<T>()) {
            std::erase(items_, t);
            ++version_;
        }
    }

private:
    // Position among its object's components: the order a walk meets two on one object.
    static std::size_t Index(const T& c) {
        const auto& list = c.gameObject().components();
        for (std::size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == static_cast<const Component*>(&c)) return i;
        return list.size();
    }

    std::vector<T*> items_, sorted_;
    std::uint64_t version_ = 1, sortedVersion_ = 0, sortedHierarchy_ = 0;
};

template <class T>
LiveList<T>& World::Live() {
    const std::uint32_t type = detail::TypeIdFor<T>();
    for (auto& [id, list] : live_)
        if (id == type) return static_cast<LiveList<T>&>(*list);
    return static_cast<LiveList<T>&>(Follow(type, std::make_unique<LiveList<T>>()));
}

}  // namespace engine
