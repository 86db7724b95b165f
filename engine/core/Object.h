#pragma once
// Every scene object and component is an Object with a slot in the object table. Ref<T> is a
// generation-checked handle into that table: it reads as null once its target is destroyed,
// so nothing dangles when a scene is replaced under objects that survive it.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace engine {

struct ObjectId {
    std::uint32_t index = 0;  // 0 is null
    std::uint32_t generation = 0;
    constexpr explicit operator bool() const { return index != 0; }
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object;

namespace detail {
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 1;
};
// The one object table of the process (like an ObjectDB); slot 0 is never used.
std::vector<Slot>& Slots();
// Where the table's slots are now: read by every handle without a call or a guard.
struct SlotView {
    const Slot* data = nullptr;
    std::size_t size = 0;
};
extern constinit SlotView g_slotView;
inline Object* Resolve(ObjectId id) {
    const SlotView view = g_slotView;
    if (id.index == 0 || id.index >= view.size) return nullptr;
    const Slot& s = view.data[id.index];
    return s.generation == id.generation ? s.object : nullptr;
}
}  // namespace detail

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return id_; }
    // Number of live objects (tests check nothing leaked).
    static std::size_t LiveCount();

private:
    ObjectId id_;
};

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    Ref(T* p) : id_(p ? static_cast<const Object*>(p)->id() : ObjectId{}) {}
    Ref(T& p) : id_(static_cast<const Object&>(p).id()) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Ref(const Ref<U>& other) : Ref(other.get()) {}

    T* get() const { return static_cast<T*>(detail::Resolve(id_)); }
    T* operator->() const {
        T* p = get();
        assert(p && "dereferencing a null Ref");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return id_ == o.id_ || (!*this && !o); }
    bool operator==(std::nullptr_t) const { return !*this; }
    bool operator==(const T* p) const { return get() == p; }
    ObjectId id() const { return id_; }

    // Checked down-cast: null when the target is not a U.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }

private:
    ObjectId id_;
};

}  // namespace engine
