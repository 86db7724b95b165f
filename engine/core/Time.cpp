/*
 * Advances game and real time together by one frame's step. Totals accumulate in double, so small
 * steps aren't lost in long runs.
 */
#include "engine/core/Time.h"

#include <chrono>

namespace engine {

void Time::Advance(double realDelta) {
    unscaledDelta_ = static_cast<float>(realDelta);
    delta_ = static_cast<float>(realDelta * timeScale_);
    unscaledTime_ += realDelta;
    time_ += realDelta * timeScale_;
    ++frameCount_;
}

void Time::Reset() {
    delta_ = unscaledDelta_ = 0;
    timeScale_ = 1;
    time_ = unscaledTime_ = 0;
    frameCount_ = 0;
}

double SteadyClock::NextFrameDelta() {
    double now = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    double d = last_ < 0 ? 1.0 / 60.0 : now - last_;
    // Stores the real time, not the capped step, so the excess of a 3-second stall is dropped and
    // not carried into later frames.
    last_ = now;
    // A stall (debugger, window drag) must not become one huge frame.
    return d > 0.25 ? 0.25 : d;
}

}  // namespace engine
