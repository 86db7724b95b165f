/*
 * Forwards the free analytics functions to the AnalyticsService module of the current app.
 * Initialize must have added that module first; until then each call is ignored with a warning.
 * The LogEvent overloads all end in the span version, which is the one place where an event is
 * passed on or traced as dropped.
 */
#include "sdk/firebase/Analytics.h"

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "sdk/firebase/AnalyticsService.h"
#include "sdk/firebase/Behaviour.h"

namespace sdk::firebase::analytics {
namespace {

// Returns null both when there is no app and when the app has no analytics module. The lookup is
// repeated on each call, so no pointer outlives its app.
AnalyticsService* Service(std::string_view call) {
    App* app = App::GetInstance();
    AnalyticsService* service = app ? app->Find<AnalyticsService>() : nullptr;
    if (!service)
        engine::log::Warning("firebase analytics: " + std::string(call) +
                             " before analytics was initialised on an app; ignored");
    return service;
}

}  // namespace

InitResult Initialize(App& app) {
    if (app.behaviour().dependencies.status != DependencyStatus::Available) {
        engine::log::Error("firebase analytics: cannot start, the dependencies are missing");
        return InitResult::FailedMissingDependency;
    }
    // A repeated Initialize keeps the existing module and its queue, and still reports Success.
    if (!app.Find<AnalyticsService>()) app.Add(std::make_unique<AnalyticsService>(app));
    return InitResult::Success;
}

void LogEvent(std::string_view name, std::span<const Parameter> parameters) {
    if (AnalyticsService* s = Service("LogEvent"))
        s->LogEvent(name, parameters);
    else
        engine::trace::Emit("analytics_dropped", {{"name", std::string(name)},
                                                  {"reason", std::string("not initialised")}});
}

// The span only views the list's array, which lives until the end of the caller's full expression,
// long enough for this call.
void LogEvent(std::string_view name, std::initializer_list<Parameter> parameters) {
    LogEvent(name, std::span<const Parameter>(parameters.begin(), parameters.size()));
}

void LogEvent(std::string_view name) {
    LogEvent(name, std::span<const Parameter>());
}

void LogEvent(std::string_view name, std::string_view parameterName, std::string_view value) {
    LogEvent(name, {Parameter(parameterName, value)});
}

void LogEvent(std::string_view name, std::string_view parameterName, std::int64_t value) {
    LogEvent(name, {Parameter(parameterName, value)});
}

// Without this overload an int argument would be ambiguous between the 64-bit and double versions.
void LogEvent(std::string_view name, std::string_view parameterName, int value) {
    LogEvent(name, {Parameter(parameterName, value)});
}

void LogEvent(std::string_view name, std::string_view parameterName, double value) {
    LogEvent(name, {Parameter(parameterName, value)});
}

void SetUserProperty(std::string_view name, std::optional<std::string_view> value) {
    if (AnalyticsService* s = Service("SetUserProperty")) s->SetUserProperty(name, value);
}

}  // namespace sdk::firebase::analytics
