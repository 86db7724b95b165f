#pragma once
// Collects the engine log's errors and warnings for a scope, with stderr silenced: for tests
// that expect an error and check what it says.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace vorn::testing {

class LogCapture {
public:
    LogCapture()
        : sink_(engine::log::AddSink([this](engine::log::Level level, std::string_view text) {
              if (level == engine::log::Level::Error) errors.emplace_back(text);
              if (level == engine::log::Level::Warning) warnings.emplace_back(text);
          })) {}
    ~LogCapture() { engine::log::RemoveSink(sink_); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The one error logged, or a note saying how many there were.
    std::string OnlyError() const {
        return errors.size() == 1 ? errors[0] : std::to_string(errors.size()) + " errors logged";
    }

    std::vector<std::string> errors;
    std::vector<std::string> warnings;

private:
    engine::log::Quiet quiet_;
    engine::log::SinkId sink_;
};

}  // namespace vorn::testing
