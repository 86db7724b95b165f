#pragma once
// Engine log: info / warning / error to stderr, a ring buffer for the in-game console and
// extra sinks (the trace, tests). Main thread only.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::log {

enum class Level { Info, Warning, Error };

struct Entry {
    Level level;
    std::string text;
};

void Info(std::string_view text);
void Warning(std::string_view text);
void Error(std::string_view text);
void Write(Level level, std::string_view text);

// The last lines written (oldest first), at most RingCapacity().
std::vector<Entry> Recent();
std::size_t RingCapacity();
void ClearRecent();

using SinkId = std::uint32_t;
SinkId AddSink(std::function<void(Level, std::string_view)> sink);
void RemoveSink(SinkId id);

// Turns the stderr copy off or on; returns the previous value. Expected-error tests silence it.
bool SetStderr(bool on);

std::string_view LevelName(Level level);
// The stderr form of one record: "[level] text", continuation lines indented under the text.
std::string StreamLine(Level level, std::string_view text);

// Silences stderr for a scope.
class Quiet {
public:
    Quiet() : previous_(SetStderr(false)) {}
    ~Quiet() { SetStderr(previous_); }
    Quiet(const Quiet&) = delete;
    Quiet& operator=(const Quiet&) = delete;

private:
    bool previous_;
};

}  // namespace engine::log
