#pragma once
// Timed routines: C++20 coroutines owned by a behaviour and resumed by the frame loop.
//   Routine Blink() { co_await WaitForSeconds(1); ...; co_await NextFrame(); }
// Waits: game seconds (stop while timeScale is 0), real seconds, the next frame, the end of the
// frame, a predicate, a Signal (a callback such as an animation's completion), another routine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

namespace engine {

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Set once by a callback; a routine awaiting it resumes in the next routine phase.
class Signal {
public:
    Signal() : fired_(std::make_shared<bool>(false)) {}
    void Fire() const { *fired_ = true; }
    bool fired() const { return *fired_; }
    // A callable that fires this signal; safe to keep after the routine is gone.
    std::function<void()> Callback() const {
        return [f = fired_] { *f = true; };
    }

private:
    std::shared_ptr<bool> fired_;
};

struct Wait {
    enum class Kind { None, NextFrame, EndOfFrame, GameSeconds, RealSeconds, Predicate, Child };
    Kind kind = Kind::None;
    double until = 0;              // GameSeconds / RealSeconds: clock value to reach
    std::int64_t frame = 0;        // the frame it was set in
    std::function<bool()> ready;   // Predicate
    std::uint64_t child = 0;       // Child: routine id
};

class Routine {
public:
    struct promise_type {
        Wait wait;
        std::uint64_t id = 0;
        std::uint32_t ownerIndex = 0, ownerGeneration = 0;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a child with the same owner; the parent resumes after it ends.
    bool await_ready() const noexcept { return !h_; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
}  // namespace detail

detail::WaitAwaiter WaitForSeconds(double seconds);
detail::WaitAwaiter WaitForSecondsRealtime(double seconds);
detail::WaitAwaiter NextFrame();
detail::WaitAwaiter WaitForEndOfFrame();
detail::WaitAwaiter WaitUntil(std::function<bool()> ready);
detail::WaitAwaiter WaitWhile(std::function<bool()> busy);
detail::WaitAwaiter WaitFor(const Signal& signal);

}  // namespace engine
