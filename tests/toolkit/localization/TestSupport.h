/*
 * Lets a test assert on log output: the object registers itself as a log sink, stores each line
 * with its level, and answers Count and Has from that list.
 */
#pragma once
// Log capture for the localization tests.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace loctest {

// Records the lines written while alive and keeps them off stderr.
class LogCapture {
public:
    LogCapture()
        : sink_(engine::log::AddSink([this](engine::log::Level level, std::string_view text) {
              lines.push_back({level, std::string(text)});
          })) {}
    ~LogCapture() { engine::log::RemoveSink(sink_); }
    // The sink holds this object's address, and a copy's destructor would remove the same sink
    // again.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t Count(engine::log::Level level) const {
        std::size_t n = 0;
        for (const auto& line : lines) n += line.level == level;
        return n;
    }
    // The level must match exactly, so an error does not satisfy a search for a warning.
    bool Has(engine::log::Level level, std::string_view part) const {
        for (const auto& line : lines)
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        return false;
    }

    std::vector<engine::log::Entry> lines;

private:
    engine::log::Quiet quiet_;
    engine::log::SinkId sink_;
};

}  // namespace loctest
