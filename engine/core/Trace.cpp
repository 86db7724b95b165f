/*
 * Sends each emitted record to the open file as a JSON line and then to the listeners, with all
 * state in one function-local static. While a file is open, a log sink feeds log messages back
 * through Emit as records of their own.
 */
#include "engine/core/Trace.h"

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::trace {
namespace {

struct State {
    std::unique_ptr<std::ofstream> file;
    std::vector<std::pair<ListenerId, std::function<void(const Record&)>>> listeners;
    ListenerId next = 1;
    log::SinkId logSink = 0;
};

State& state() {
    static State s;
    return s;
}

}  // namespace

const Value* Record::Find(std::string_view key) const {
    for (const auto& [k, v] : fields)
        if (k == key) return &v;
    return nullptr;
}

std::string ToJsonLine(const Record& record) {
    nlohmann::json j;
    j["kind"] = record.kind;
    j["frame"] = Time::frameCount();
    j["t"] = Time::unscaledTime();
    // Written after the fixed keys, so a field named "frame" or "t" replaces the built-in value.
    for (const auto& [k, v] : record.fields)
        std::visit([&](const auto& x) { j[k] = x; }, v);
    // The replace handler substitutes invalid UTF-8, where the default would throw; an indent of
    // -1 keeps the object on one line.
    return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool OpenFile(const std::string& path) {
    auto f = std::make_unique<std::ofstream>(path, std::ios::trunc);
    if (!*f) {
        log::Error("trace: cannot open '" + path + "' for writing");
        return false;
    }
    State& s = state();
    // Swapped in only after a successful open, so a failure leaves the current trace running. The
    // sink is added once, so reopening doesn't log lines twice.
    s.file = std::move(f);
    if (!s.logSink) {
        s.logSink = log::AddSink([](log::Level level, std::string_view text) {
            if (state().file)
                Emit("log", {{"level", std::string(log::LevelName(level))}, {"text", std::string(text)}});
        });
    }
    return true;
}

void Close() {
    State& s = state();
    if (s.logSink) log::RemoveSink(s.logSink);
    s.logSink = 0;
    s.file.reset();
}

void Emit(std::string_view kind, std::vector<Field> fields) {
    State& s = state();
    if (!s.file && s.listeners.empty()) return;
    Record r{std::string(kind), std::move(fields)};
    // Flushed per record, so lines already emitted survive a crash.
    if (s.file) *s.file << ToJsonLine(r) << '\n' << std::flush;
    // Iterates over a copy because a listener may add or remove listeners. One removed during the
    // pass still gets this record.
    auto listeners = s.listeners;
    for (auto& [id, l] : listeners) l(r);
}

ListenerId AddListener(std::function<void(const Record&)> listener) {
    State& s = state();
    ListenerId id = s.next++;
    s.listeners.emplace_back(id, std::move(listener));
    return id;
}

void RemoveListener(ListenerId id) {
    std::erase_if(state().listeners, [id](const auto& p) { return p.first == id; });
}

}  // namespace engine::trace
