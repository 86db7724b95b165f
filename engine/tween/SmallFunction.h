/*
 * Hides a callable's type behind two function pointers. The constructor puts the closure, or a
 * pointer to a heap copy, into buf_ and sets call_ and manage_ to the Call and Manage made for
 * that type. Calls go through call_, while moves and destruction go through manage_. Both pointers
 * are set or null together, and null means empty.
 */
#pragma once
// A move-only callable that keeps small closures inline, so pooled tweens hold callbacks and
// setters without touching the heap. A closure larger than the buffer still works, on the heap.
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
    static_assert(Capacity >= sizeof(void*), "the buffer must hold at least a pointer");

public:
    SmallFunction() = default;
    SmallFunction(std::nullptr_t) {}
    // SmallFunction itself is excluded, so moving one picks the move constructor instead of
    // wrapping it in another.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, SmallFunction> &&
             std::is_invocable_r_v<R, std::decay_t<F>&, Args...>) SmallFunction(F&& f) {
        using Fn = std::decay_t<F>;
        if constexpr (kNullable<Fn>) {
            if (!f) return;  // an empty std::function or a null pointer stays empty
        }
        // A closure whose move may throw goes to the heap even when it fits, because the noexcept
        // moves then hand over just a pointer. At the default capacity a 56-byte closure goes
        // there too.
        if constexpr (kInline<Fn>)
            ::new (static_cast<void*>(buf_)) Fn(std::forward<F>(f));
        else
            *reinterpret_cast<Fn**>(buf_) = new Fn(std::forward<F>(f));
        call_ = &Call<Fn>;
        manage_ = &Manage<Fn>;
    }
    SmallFunction(SmallFunction&& other) noexcept { Take(other); }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        // Without this test, Reset would destroy the closure that Take is about to move.
        if (this != &other) {
            Reset();
            Take(other);
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    ~SmallFunction() { Reset(); }

    explicit operator bool() const { return call_ != nullptr; }
    // Must not be called while empty, as call_ is not tested. The closure runs as non-const, so a
    // mutable lambda can change its captures even through a const wrapper.
    R operator()(Args... args) const {
        return call_(const_cast<std::byte*>(buf_), std::forward<Args>(args)...);
    }
    void Reset() {
        if (manage_) manage_(Op::Destroy, buf_, nullptr);
        call_ = nullptr;
        manage_ = nullptr;
    }

    // Whether a closure of type F is stored without a heap allocation.
    template <class F>
    static constexpr bool kInline =
        sizeof(F) <= Capacity &&
        alignof(F) <= alignof(std::max_align_t) && std::is_nothrow_move_constructible_v<F>;

private:
    enum class Op { Move, Destroy };
    template <class F>
    static constexpr bool kNullable = std::is_pointer_v<F> || std::is_member_pointer_v<F> ||
                                      std::is_same_v<F, std::function<R(Args...)>>;

    template <class F>
    static F* Get(std::byte* buf) {
        if constexpr (kInline<F>)
            return std::launder(reinterpret_cast<F*>(buf));
        else
            return *reinterpret_cast<F**>(buf);
    }
    template <class F>
    static R Call(std::byte* buf, Args&&... args) {
        return std::invoke(*Get<F>(buf), std::forward<Args>(args)...);
    }
    // Either operation leaves nothing to destroy in self. An inline move builds the closure in
    // `to` and then falls through to destroy the old one; a heap move copies the pointer and the
    // closure stays where it is.
    template <class F>
    static void Manage(Op op, std::byte* self, std::byte* to) {
        if constexpr (kInline<F>) {
            F* f = Get<F>(self);
            if (op == Op::Move) ::new (static_cast<void*>(to)) F(std::move(*f));
            f->~F();
        } else if (op == Op::Move) {
            *reinterpret_cast<F**>(to) = Get<F>(self);
        } else {
            delete Get<F>(self);
        }
    }
    // Expects this object to be empty, since buf_ is overwritten without a destroy. Clearing the
    // other's pointers keeps its destructor from releasing the closure a second time.
    void Take(SmallFunction& other) {
        if (!other.call_) return;
        other.manage_(Op::Move, other.buf_, buf_);
        call_ = std::exchange(other.call_, nullptr);
        manage_ = std::exchange(other.manage_, nullptr);
    }

    // Aligned to the strictest alignment that kInline accepts.
    alignas(std::max_align_t) std::byte buf_[Capacity];
    R (*call_)(std::byte*, Args&&...) = nullptr;
    void (*manage_)(Op, std::byte*, std::byte*) = nullptr;
};

}  // namespace engine
