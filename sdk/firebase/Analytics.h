#pragma once
// Firebase Analytics, as the real SDK's firebase::analytics: events with text, 64-bit integer or
// double parameters, and user properties. The documented limits are checked: what breaks them is
// dropped with a warning, as the real service drops it. Every event logged also goes to the
// engine trace: kind "analytics" with "name" and the parameters as fields (a parameter named
// like a trace key, "name", "kind", "frame" or "t", appears as "param.<name>"); a dropped one as
// kind "analytics_dropped" with "name" and "reason"; user properties as kind "user_property".
// Main thread only; events queue in memory and reach disk at the frame end.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "sdk/firebase/App.h"

namespace sdk::firebase::analytics {

using ParameterValue = std::variant<std::string_view, std::int64_t, double>;

// Refers to its name and text; both must outlive the LogEvent call.
struct Parameter {
    Parameter(std::string_view name, std::string_view value) : name(name), value(value) {}
    Parameter(std::string_view name, std::int64_t value) : name(name), value(value) {}
    Parameter(std::string_view name, int value) : name(name), value(std::int64_t{value}) {}
    Parameter(std::string_view name, double value) : name(name), value(value) {}
    std::string_view name;
    ParameterValue value;
};

// FailedMissingDependency (and nothing logged later) when the device lacks the dependencies.
InitResult Initialize(App& app);

void LogEvent(std::string_view name);
void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value);
void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value);
void LogEvent(std::string_view name, std::string_view parameterName, int value);
void LogEvent(std::string_view name, std::string_view parameterName, double value);
void LogEvent(std::string_view name, std::span<const Parameter> parameters);
void LogEvent(std::string_view name, std::initializer_list<Parameter> parameters);

// No value clears the property.
void SetUserProperty(std::string_view name, std::optional<std::string_view> value);

}  // namespace sdk::firebase::analytics
