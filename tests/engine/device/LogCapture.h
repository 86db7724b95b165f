#pragma once
// Collects the engine log's warnings and errors for the length of a test, with stderr silenced.
#include <string>
#include <vector>

#include "engine/core/Log.h"

class LogCapture {
  public:
    LogCapture()
        : sink_(engine::log::AddSink([this](engine::log::Level level, std::string_view text) {
              if (level != engine::log::Level::Info) lines.emplace_back(text);
          })) {}
    ~LogCapture() { engine::log::RemoveSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::string All() const {
        std::string all;
        for (const auto& l : lines) all += l + "\n";
        return all;
    }

    std::vector<std::string> lines;

  private:
    engine::log::Quiet quiet_;
    engine::log::SinkId sink_;
};
