#pragma once
// Writes what the player did as a scenario that replays it: pointer presses, moves and releases,
// pause and resume, focus and network switches, each after the number of frames that passed
// before it, headed by the run's seed and device. Replayed headless on the same fixed frame step
// (`--script FILE`), the run reaches the same end state. The host reports every event before
// the frame it belongs to and calls FrameStepped() after each World::Step().
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine::scenario {

class Recorder {
public:
    Recorder(std::uint64_t seed, std::string device);

    void PointerDown(Vec2 screen) { Add("pointer down " + Point(screen)); }
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen) { Add("pointer up " + Point(screen)); }
    void Pause(bool paused) { Add(paused ? "pause" : "resume"); }
    void Focus(bool focused) { Add(focused ? "focus on" : "focus off"); }
    void Network(bool on) { Add(on ? "network on" : "network off"); }
    void FrameStepped() { ++frame_; }

    // The scenario text so far; its last line waits out the frames after the last event.
    std::string Text() const;
    // False (error set, naming the file) when the file cannot be written.
    bool Save(const std::string& path, std::string& error) const;

private:
    static std::string Point(Vec2 p);
    void Add(std::string step);

    std::uint64_t seed_;
    std::string device_;
    std::vector<std::string> lines_;
    std::int64_t frame_ = 0;
    std::int64_t lastEventFrame_ = 0;
    Vec2 lastMove_{-1, -1};
    bool moved_ = false;
};

}  // namespace engine::scenario
