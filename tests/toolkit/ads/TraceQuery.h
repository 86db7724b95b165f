#pragma once
// Reading the SDK stand-ins' trace: the records of one call, and a field's value as text.
#include <string>
#include <variant>
#include <vector>

#include "tests/support/TraceCapture.h"

namespace vorn::testing {

inline std::string FieldText(const engine::trace::Record& r, std::string_view key) {
    const engine::trace::Value* v = r.Find(key);
    if (!v) return "<none>";
    if (auto* s = std::get_if<std::string>(v)) return *s;
    if (auto* i = std::get_if<std::int64_t>(v)) return std::to_string(*i);
    if (auto* d = std::get_if<double>(v)) return std::to_string(*d);
    return std::get<bool>(*v) ? "true" : "false";
}

// Records of `kind` whose "call" is `call` and, when given, whose `key` field is `value`.
inline std::vector<engine::trace::Record> Calls(const TraceCapture& trace, std::string_view kind,
                                                std::string_view call, std::string_view key = {},
                                                std::string_view value = {}) {
    std::vector<engine::trace::Record> found;
    for (const auto& r : trace.Of(kind))
        if (FieldText(r, "call") == call && (key.empty() || FieldText(r, key) == value)) found.push_back(r);
    return found;
}

}  // namespace vorn::testing
