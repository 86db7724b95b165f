/*
 * Hooks a sink into the engine log when built and unhooks it when destroyed, appending each line
 * with its level to a public vector in order of arrival. The query methods are plain substring
 * scans of that vector, so they see what has been logged since construction or the last Clear.
 */
#pragma once
// Collects every engine log line (information included) for a scope, with stderr silenced.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"

namespace vorn::testing {

class LineCapture {
  public:
    // The sink holds this object's address, so the object must stay where it was built; that is
    // why copying is deleted.
    LineCapture()
        : sink_(engine::log::AddSink([this](engine::log::Level level, std::string_view text) {
              // The text arrives as a view, so it is copied to outlive the call.
              lines.push_back({level, std::string(text)});
          })) {}
    ~LineCapture() { engine::log::RemoveSink(sink_); }
    LineCapture(const LineCapture&) = delete;
    LineCapture& operator=(const LineCapture&) = delete;

    // How many lines contain `part` (at `level`, or at any level).
    std::size_t Count(std::string_view part) const {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [&](const engine::log::Entry& e) { return e.text.find(part) != std::string::npos; }));
    }
    std::size_t Count(engine::log::Level level, std::string_view part) const {
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const engine::log::Entry& e) {
                return e.level == level && e.text.find(part) != std::string::npos;
            }));
    }
    bool Has(std::string_view part) const { return Count(part) > 0; }
    // Index of the first line containing `part`, or -1.
    int IndexOf(std::string_view part) const {
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].text.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> out;
        for (const auto& e : lines) out.push_back(e.text);
        return out;
    }
    void Clear() { lines.clear(); }

    // Declared before sink_, so the vector exists when the constructor registers the sink.
    std::vector<engine::log::Entry> lines;

  private:
    engine::log::Quiet quiet_;
    engine::log::SinkId sink_;
};

}  // namespace vorn::testing
