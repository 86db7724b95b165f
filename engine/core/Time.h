#pragma once
// Game time scales with timeScale (0 stops it); real ("unscaled") time does not. The frame loop
// advances both once per frame from the World's clock.
#include <cstdint>

namespace engine {

class Time {
public:
    static float deltaTime() { return delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    static double time() { return time_; }
    static double unscaledTime() { return unscaledTime_; }
    static double realtimeSinceStartup() { return unscaledTime_; }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static std::int64_t frameCount() { return frameCount_; }

    // Frame loop only.
    static void Advance(double realDelta);
    static void Reset();

private:
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    static inline double time_ = 0, unscaledTime_ = 0;
    static inline std::int64_t frameCount_ = 0;
};

// Where the frame loop takes real time from: a fixed virtual step for headless runs and tests,
// or the steady clock for a window.
class Clock {
public:
    virtual ~Clock() = default;
    // Real seconds elapsed since the previous call (the first call returns the first frame's step).
    virtual double NextFrameDelta() = 0;
};

class VirtualClock final : public Clock {
public:
    explicit VirtualClock(double step = 1.0 / 60.0) : step_(step) {}
    double NextFrameDelta() override { return step_; }
    double step() const { return step_; }
    void SetStep(double step) { step_ = step; }

private:
    double step_;
};

class SteadyClock final : public Clock {
public:
    double NextFrameDelta() override;

private:
    double last_ = -1;
};

}  // namespace engine
