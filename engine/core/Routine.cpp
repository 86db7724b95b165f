/*
 * Suspends coroutines by leaving a Wait in the promise of the routine that awaits. The factory
 * functions describe a wait in relative terms, and the awaiter fixes it to the current clock and
 * frame on suspension.
 */
#include "engine/core/Routine.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A failing routine ends; the frame goes on.
    try {
        // The coroutine calls this inside its own catch block, so a bare throw re-raises the
        // active exception and lets its type be matched.
        throw;
    } catch (const std::exception& e) {
        log::Error(std::string("routine failed: ") + e.what());
    } catch (...) {
        log::Error("routine failed with an unknown exception");
    }
}

bool Routine::await_suspend(Handle parent) {
    // Release gives up the child's handle, so this Routine's destructor won't destroy it. An id of
    // 0 means nothing to wait for, and returning false resumes the parent at once.
    std::uint64_t child = World::Get().StartChild(parent, Release());
    if (child == 0) return false;
    parent.promise().wait = Wait{Wait::Kind::Child, 0, Time::frameCount(), {}, child};
    return true;
}

void detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    Wait w = std::move(wait);
    w.frame = Time::frameCount();
    // Turns a duration into a deadline: 2 seconds awaited at time 10 gives until = 12.
    if (w.kind == Wait::Kind::GameSeconds) w.until += Time::time();
    if (w.kind == Wait::Kind::RealSeconds) w.until += Time::unscaledTime();
    h.promise().wait = std::move(w);
}

detail::WaitAwaiter WaitForSeconds(double seconds) { return {Wait{Wait::Kind::GameSeconds, seconds}}; }
detail::WaitAwaiter WaitForSecondsRealtime(double seconds) { return {Wait{Wait::Kind::RealSeconds, seconds}}; }
detail::WaitAwaiter NextFrame() { return {Wait{Wait::Kind::NextFrame}}; }
detail::WaitAwaiter WaitForEndOfFrame() { return {Wait{Wait::Kind::EndOfFrame}}; }
detail::WaitAwaiter WaitUntil(std::function<bool()> ready) {
    return {Wait{Wait::Kind::Predicate, 0, 0, std::move(ready)}};
}
detail::WaitAwaiter WaitWhile(std::function<bool()> busy) {
    return WaitUntil([busy = std::move(busy)] { return !busy(); });
}
detail::WaitAwaiter WaitFor(const Signal& signal) {
    // The copied Signal shares the flag, so the caller's own may go away.
    return WaitUntil([signal] { return signal.fired(); });
}

}  // namespace engine
