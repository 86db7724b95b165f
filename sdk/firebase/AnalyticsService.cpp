/*
 * Turns analytics calls into JSON text for the event queue and matching entries for the engine
 * trace. LogEvent validates the name, filters the parameters, then writes both forms in one loop
 * so they hold the same values in the same order. Appended events wait in the queue until a
 * commit, which comes at the frame end, on pause or on quit. The uploader is ticked only after the
 * frame-end commit.
 */
#include "sdk/firebase/AnalyticsService.h"

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "sdk/firebase/AnalyticsLimits.h"
#include "sdk/firebase/Behaviour.h"
#include "sdk/firebase/JsonText.h"
#include "sdk/firebase/StandIn.h"
#include "sdk/standin/Seeded.h"

namespace sdk::firebase::analytics {
namespace {

// Without a data folder the path stays empty instead of becoming a bare file name in the working
// directory.
std::filesystem::path QueuePath() {
    const auto& folder = StandIn::options().dataFolder;
    return folder.empty() ? std::filesystem::path() : folder / kQueueFileName;
}

std::string UploadUrl(const App& app) {
    const std::string& own = app.behaviour().analytics.endpoint;
    return own.empty() ? StandIn::options().analyticsUrl : own;
}

// Why a value is refused, or empty.
std::string ValueProblem(const ParameterValue& value) {
    if (const auto* text = std::get_if<std::string_view>(&value)) {
        // The limit counts UTF-16 units, not bytes. Two-byte UTF-8 letters such as é count once,
        // so 100 of them pass although they take 200 bytes.
        if (json_text::Utf16Length(*text) > kMaxTextValueLength)
            return "the text is longer than " + std::to_string(kMaxTextValueLength) + " characters";
    } else if (const auto* number = std::get_if<double>(&value);
               number && !std::isfinite(*number)) {
        // JSON has no way to write NaN or infinity, so such a value would spoil the event text.
        return "the number is not finite";
    }
    return {};
}

void AppendValue(std::string& out, const ParameterValue& value) {
    std::visit(
        [&out](const auto& v) {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                json_text::AppendString(out, v);
            else
                json_text::AppendNumber(out, v);
        },
        value);
}

engine::trace::Value TraceValue(const ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> engine::trace::Value {
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string_view>)
                return std::string(v);
            else
                return v;
        },
        value);
}

// Only the trace key changes; the queued JSON keeps the parameter's own name. A parameter "name"
// becomes "param.name", which cannot clash with another parameter because valid names hold no dot.
std::string TraceKey(std::string_view name) {
    for (std::string_view taken : {"name", "kind", "frame", "t"})
        if (name == taken) return "param." + std::string(name);
    return std::string(name);
}

void Warn(std::string_view event, const std::string& what) {
    engine::log::Warning("firebase analytics: event \"" + std::string(event) + "\" " + what);
}

}  // namespace

// The uploader is built from queue_, so queue_ must be declared before it. hooks_ is declared last
// and is therefore destroyed first, ahead of the queue and uploader that its callbacks use.
AnalyticsService::AnalyticsService(App& app)
    : app_(app),
      queue_(QueuePath()),
      uploader_(queue_, app.behaviour().analytics, UploadUrl(app),
                standin::SeededHex(app.seed(), "app_instance_id", 32)) {
    hooks_.Add(engine::World::Phase::Commit, [this] { EndFrame(); });
    // Pause and quit commit without ticking the uploader: events are stored, but no batch is
    // started from here.
    hooks_.OnPause([this](bool paused) {
        if (paused) queue_.Commit();
    });
    hooks_.OnQuit([this] { queue_.Commit(); });
}

AnalyticsService::~AnalyticsService() = default;

void AnalyticsService::EndFrame() {
    queue_.Commit();
    uploader_.Tick();
}

void AnalyticsService::LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    if (std::string problem = NameProblem(name, kMaxEventNameLength); !problem.empty()) {
        Warn(name, "dropped: " + problem);
        engine::trace::Emit("analytics_dropped",
                            {{"name", std::string(name)}, {"reason", problem}});
        return;
    }
    // Points into the caller's parameters, which is enough because everything is written out
    // before returning. Only the first count entries are set.
    std::array<const Parameter*, kMaxParameters> kept;
    std::size_t count = 0, over = 0;
    for (const Parameter& p : parameters) {
        std::string problem = NameProblem(p.name, kMaxParameterNameLength);
        if (problem.empty()) problem = ValueProblem(p.value);
        if (!problem.empty()) {
            Warn(name, "parameter \"" + std::string(p.name) + "\" dropped: " + problem);
            // A bad parameter costs only itself; the event is still logged with the rest.
            continue;
        }
        // Looks for the name among those kept so far. With a=1, b=2, a=3 the result is a=3, b=2:
        // the later value takes the earlier place. A repeat of a kept name also works when all 25
        // places are taken, while 27 different names keep the first 25 and leave over at 2.
        std::size_t i = 0;
        while (i < count && kept[i]->name != p.name) ++i;
        if (i < count)
            kept[i] = &p;  // a repeated name keeps its last value, as the platform's bundle does
        else if (count < kMaxParameters)
            kept[count++] = &p;
        else
            ++over;
    }
    if (over)
        Warn(name, std::to_string(over) + " parameters dropped: more than " +
                       std::to_string(kMaxParameters));

    std::string event;
    event.reserve(64 + count * 48);
    event += "{\"name\":";
    json_text::AppendString(event, name);
    event += ",\"params\":{";
    std::vector<engine::trace::Field> fields;
    fields.reserve(count + 1);
    fields.emplace_back("name", std::string(name));
    for (std::size_t i = 0; i < count; ++i) {
        if (i) event += ',';
        json_text::AppendString(event, kept[i]->name);
        event += ':';
        AppendValue(event, kept[i]->value);
        fields.emplace_back(TraceKey(kept[i]->name), TraceValue(kept[i]->value));
    }
    event += "},\"timestamp_micros\":";
    // The clock counts whole milliseconds, so the last three digits are always 0: 1700000000123 ms
    // is written as 1700000000123000.
    json_text::AppendNumber(event, static_cast<std::int64_t>(app_.NowMillis() * 1000));
    event += '}';
    queue_.Append(std::move(event));
    engine::trace::Emit("analytics", std::move(fields));
}

void AnalyticsService::SetUserProperty(std::string_view name,
                                       std::optional<std::string_view> value) {
    std::string problem = NameProblem(name, kMaxUserPropertyNameLength);
    if (problem.empty() && value && json_text::Utf16Length(*value) > kMaxUserPropertyValueLength)
        problem = "the value is longer than " + std::to_string(kMaxUserPropertyValueLength) +
                  " characters";
    if (!problem.empty()) {
        engine::log::Warning("firebase analytics: user property \"" + std::string(name) +
                             "\" dropped: " + problem);
        return;
    }
    // The trace shows a cleared property and an empty value alike, as empty text. The queue call
    // below keeps them apart by passing nullopt for a clear.
    engine::trace::Emit("user_property",
                        {{"name", std::string(name)}, {"value", std::string(value.value_or(""))}});
    queue_.SetUserProperty(std::string(name),
                           value ? std::optional<std::string>(std::string(*value)) : std::nullopt);
}

}  // namespace sdk::firebase::analytics
