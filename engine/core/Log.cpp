/*
 * Sends each message to stderr if that is on, then to a bounded ring, then to the registered
 * sinks. Info, Warning and Error all go through Write, and everything shares one State made on
 * first use.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <deque>
#include <string>
#include <utility>

namespace engine::log {
namespace {

constexpr std::size_t kRing = 512;

struct State {
    std::deque<Entry> ring;
    std::vector<std::pair<SinkId, std::function<void(Level, std::string_view)>>> sinks;
    SinkId nextSink = 1;
    bool toStderr = true;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

std::string_view LevelName(Level level) {
    switch (level) {
        case Level::Info: return "info";
        case Level::Warning: return "warning";
        case Level::Error: return "error";
    }
    return "info";
}

// Trailing line breaks are dropped and one is added back. An error with the text a, newline, b
// gives "[error] a" and then b behind eight spaces, the width of the prefix.
std::string StreamLine(Level level, std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    std::string line = "[" + std::string(LevelName(level)) + "] ";
    const std::string indent(line.size(), ' ');
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // On the last line end is npos, and the huge count left after subtracting start makes
        // substr take the rest.
        line.append(text.substr(start, end - start));
        if (end == std::string_view::npos) break;
        line += '\n';
        line += indent;
        start = end + 1;
    }
    line += '\n';
    return line;
}

void Write(Level level, std::string_view text) {
    State& s = state();
    if (s.toStderr) {
        const std::string line = StreamLine(level, text);
        std::fwrite(line.data(), 1, line.size(), stderr);
    }
    // Stored before the sinks run, so a sink that calls Recent() finds this message there, with
    // its line breaks untrimmed.
    s.ring.push_back({level, std::string(text)});
    if (s.ring.size() > kRing) s.ring.pop_front();
    // Copy so a sink may add or remove sinks while being called.
    auto sinks = s.sinks;
    // Because of the copy, a sink removed during this pass still gets the current message, and one
    // added waits for the next.
    for (auto& [id, sink] : sinks) sink(level, text);
}

void Info(std::string_view text) { Write(Level::Info, text); }
void Warning(std::string_view text) { Write(Level::Warning, text); }
void Error(std::string_view text) { Write(Level::Error, text); }

std::vector<Entry> Recent() { return {state().ring.begin(), state().ring.end()}; }
std::size_t RingCapacity() { return kRing; }
void ClearRecent() { state().ring.clear(); }

SinkId AddSink(std::function<void(Level, std::string_view)> sink) {
    State& s = state();
    SinkId id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void RemoveSink(SinkId id) {
    auto& sinks = state().sinks;
    std::erase_if(sinks, [id](const auto& p) { return p.first == id; });
}

// Returning the old value lets nested Quiet scopes each restore what they found.
bool SetStderr(bool on) { return std::exchange(state().toStderr, on); }

}  // namespace engine::log
