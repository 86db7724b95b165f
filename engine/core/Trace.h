#pragma once
// The trace: one JSON object per line describing what happened (logs, scene loads, analytics
// events, ad requests), for headless runs and scenario expectations. Off unless opened.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine::trace {

using Value = std::variant<std::string, std::int64_t, double, bool>;
using Field = std::pair<std::string, Value>;

struct Record {
    std::string kind;
    std::vector<Field> fields;
    const Value* Find(std::string_view key) const;
};

// Writes records to a JSON-lines file; returns false (and logs) when it cannot be opened.
bool OpenFile(const std::string& path);
void Close();

void Emit(std::string_view kind, std::vector<Field> fields = {});

// Listeners see every record, file or not (scenario expectations, tests).
using ListenerId = std::uint32_t;
ListenerId AddListener(std::function<void(const Record&)> listener);
void RemoveListener(ListenerId id);

std::string ToJsonLine(const Record& record);

}  // namespace engine::trace
