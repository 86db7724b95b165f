/*
 * Adds a trace listener when built and removes it when destroyed, copying records into a public
 * vector in the order they are emitted. Of and AllText read from that vector and leave it as it
 * is.
 */
#pragma once
// Keeps every trace record emitted while it exists.
#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Trace.h"

namespace vorn::testing {

class TraceCapture {
  public:
    // The listener holds this object's address, hence no copying.
    TraceCapture()
        : id_(engine::trace::AddListener(
              [this](const engine::trace::Record& r) { records.push_back(r); })) {}
    ~TraceCapture() { engine::trace::RemoveListener(id_); }
    TraceCapture(const TraceCapture&) = delete;
    TraceCapture& operator=(const TraceCapture&) = delete;

    // Returns copies in emission order, so the result stays valid while further records arrive.
    std::vector<engine::trace::Record> Of(std::string_view kind) const {
        std::vector<engine::trace::Record> found;
        std::copy_if(records.begin(), records.end(), std::back_inserter(found),
                     [&](const auto& r) { return r.kind == kind; });
        return found;
    }
    // Every line as the trace file would hold it.
    std::string AllText() const {
        std::string all;
        for (const auto& r : records) all += engine::trace::ToJsonLine(r) + "\n";
        return all;
    }

    std::vector<engine::trace::Record> records;

  private:
    engine::trace::ListenerId id_;
};

}  // namespace vorn::testing
