/*
 * Fans a report out to Firebase, Adjust and the debug log, one after the other on the calling
 * thread. The single-value LogEvent overloads wrap their argument in an EventParam and meet in
 * LogOne; lists go through the span overload or Report. SendFirebase decides the form in which
 * Firebase gets each value, while VornAdjust turns values into text itself. The reporting methods
 * test EnableAnalytics; the LogAdjustEvent and LogAppsFlyerEvent hand-overs leave that to their
 * caller.
 */
#include "toolkit/analytics/VornAnalytics.h"

#include <vector>

#include "sdk/firebase/Analytics.h"
#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAdjust.h"
#include "toolkit/analytics/VornAppsflyer.h"
#include "toolkit/common/VornDebugLog.h"

namespace VornToolKit {
namespace fa = sdk::firebase::analytics;

void VornAnalytics::Awake() {
    instance = this;
}

void VornAnalytics::OnDestroy() {
    // If a newer object has already taken the slot in Awake, destroying the older one must not
    // clear it.
    if (instance.get() == this) instance = nullptr;
}

void VornAnalytics::LogEvent(std::string_view eventName) {
    if (!EnableAnalytics) return;
    if (IsFirebaseInitialized) Guarded("Firebase LogEvent", [&] { fa::LogEvent(eventName); });
    // A ParamValue without a value has empty text, so Adjust gets the bare event.
    LogAdjustEvent(eventName, "", ParamValue{});
    // The explicit empty view selects the description overload, which then prints the name alone.
    LogDebug(eventName, std::string_view());
}

void VornAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             std::string_view paramValue) {
    LogOne(eventName, {paramName, paramValue});
}

void VornAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             const char* paramValue) {
    // Building a string_view from null is undefined, so null becomes empty text: Firebase gets an
    // empty value and Adjust leaves the parameter out.
    LogOne(eventName, {paramName, std::string_view(paramValue ? paramValue : "")});
}

// Without this overload a plain int would be ambiguous between std::int64_t and double. The braces
// widen it to the variant's one integer type.
void VornAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             int paramValue) {
    LogOne(eventName, {paramName, std::int64_t{paramValue}});
}

void VornAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             std::int64_t paramValue) {
    LogOne(eventName, {paramName, paramValue});
}

void VornAnalytics::LogEvent(std::string_view eventName, std::string_view paramName,
                             double paramValue) {
    LogOne(eventName, {paramName, paramValue});
}

void VornAnalytics::LogOne(std::string_view eventName, const EventParam& param) {
    if (!EnableAnalytics) return;
    SendFirebase(eventName, std::span(&param, 1), false);
    LogAdjustEvent(eventName, param.name, param.value);
    // LogDebug tests the switch as well; testing here saves building the text when debug output is
    // off.
    if (EnableDebug) LogDebug(eventName, param.name, ParamText(param.value));
}

void VornAnalytics::LogEvent(std::string_view eventName, std::span<const EventParam> dicParams) {
    if (!EnableAnalytics) return;
    // `true` sends numbers as text: 3 arrives as "3". Report passes false and keeps them numeric.
    SendFirebase(eventName, dicParams, true);
    LogAdjustEvent(eventName, dicParams);
    LogDebug(eventName, eventName);
}

void VornAnalytics::LogEvent(std::string_view eventName,
                             std::initializer_list<EventParam> dicParams) {
    // The list's array lives until the call ends, which is long enough because the span is not
    // kept.
    LogEvent(eventName, std::span<const EventParam>(dicParams.begin(), dicParams.size()));
}

void VornAnalytics::LogObjectParamEvent(std::string_view eventName,
                                        std::span<const EventParam> paramObj) {
    if (!EnableAnalytics) return;
    LogAdjustEvent(eventName, paramObj);
    LogDebug(eventName, eventName);
}

void VornAnalytics::Report(std::string_view eventName, std::span<const EventParam> params) {
    if (!EnableAnalytics) return;
    SendFirebase(eventName, params, false);
    LogAdjustEvent(eventName, params);
    LogDebug(eventName, eventName);
}

void VornAnalytics::SendFirebase(std::string_view eventName, std::span<const EventParam> params,
                                 bool asText) const {
    if (!IsFirebaseInitialized) return;
    // The guard covers the conversion as well as the SDK call, so a failure in either still lets
    // the caller go on to the Adjust copy.
    Guarded("Firebase LogEvent", [&] {
        std::vector<std::string> texts;  // storage for values sent as text
        // The parameters hold views into these strings. Reserving one slot per entry keeps the
        // vector from reallocating, which would move the strings and leave earlier views dangling.
        texts.reserve(params.size());
        std::vector<fa::Parameter> out;
        out.reserve(params.size());
        for (const EventParam& p : params) {
            // Entries without a value are left out; the event is still sent, even if nothing
            // remains.
            if (std::holds_alternative<std::monostate>(p.value)) continue;
            if (const auto* text = std::get_if<std::string_view>(&p.value)) {
                out.emplace_back(p.name, *text);
            } else if (asText || std::holds_alternative<bool>(p.value)) {
                // Booleans go as text even in typed reports, as "True" for true, because Firebase
                // parameters have no boolean type.
                out.emplace_back(p.name, std::string_view(texts.emplace_back(ParamText(p.value))));
            } else if (const auto* integer = std::get_if<std::int64_t>(&p.value)) {
                out.emplace_back(p.name, *integer);
            } else {
                // Text, bool, integer and no value are handled above, so double is the one
                // alternative left and std::get cannot throw.
                out.emplace_back(p.name, std::get<double>(p.value));
            }
        }
        fa::LogEvent(eventName, out);
    });
}

void VornAnalytics::LogAdjustEvent(std::string_view eventName, std::string_view paramName,
                                   const ParamValue& paramValue) {
    // Without a VornAdjust instance the copy is dropped silently; Firebase and the debug line do
    // not depend on it.
    if (VornAdjust* adjust = VornAdjust::Instance())
        adjust->LogEvent(eventName, paramName, paramValue);
}

void VornAnalytics::LogAdjustEvent(std::string_view eventName,
                                   std::span<const EventParam> parameters) {
    if (VornAdjust* adjust = VornAdjust::Instance()) adjust->LogEvent(eventName, parameters);
}

// The number in second place selects this overload, which sets the event's revenue instead of
// adding a partner parameter.
void VornAnalytics::LogAdjustEvent(std::string_view eventName, double revenue,
                                   std::string_view currencyCode) {
    if (VornAdjust* adjust = VornAdjust::Instance())
        adjust->LogImpressionEvent(eventName, revenue, currencyCode);
}

void VornAnalytics::LogAppsFlyerEvent(std::string_view eventName, std::string_view paramName,
                                      const ParamValue& paramValue) {
    VornAppsflyer::LogEvent(eventName, paramName, paramValue);
}

void VornAnalytics::LogAppsFlyerEvent(std::string_view eventName,
                                      std::span<const EventParam> parameters) {
    VornAppsflyer::LogEvent(eventName, parameters);
}

void VornAnalytics::LogDebug(std::string_view eventName, std::string_view desc) {
    if (!EnableDebug) return;
    if (desc.empty())
        VornDebugLog::LogDebug(eventName);
    else
        VornDebugLog::LogDebug(eventName, desc);
    if (IsFirebaseInitialized) VornDebugLog::LogDebug("Send Firebase Success!!!");
}

void VornAnalytics::LogDebug(std::string_view eventName, std::string_view paramName,
                             std::string_view paramValue) {
    if (!EnableDebug) return;
    // Joins the pair, so "level" and "3" print as "level : 3", and passes it on as a description.
    LogDebug(eventName, std::string(paramName) + " : " + std::string(paramValue));
}

// Entries level = 3 and win = true print as "{level : 3; win : True}". An empty list prints the
// event name without braces.
void VornAnalytics::LogDebug(std::string_view eventName, std::span<const EventParam> dictionary) {
    if (!EnableDebug) return;
    if (dictionary.empty()) return LogDebug(eventName, std::string_view());
    std::string desc = "{";
    for (std::size_t i = 0; i < dictionary.size(); ++i) {
        // The separator goes before each entry but the first, so none trails at the end.
        if (i) desc += "; ";
        desc += dictionary[i].name;
        desc += " : ";
        desc += ParamText(dictionary[i].value);
    }
    desc += '}';
    LogDebug(eventName, desc);
}

}  // namespace VornToolKit
