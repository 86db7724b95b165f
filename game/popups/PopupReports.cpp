/*
 * Sends the popups' funnel steps and named events to analytics, each through a guard labelled with
 * the step or event name, so a logged failure can be matched to its report. The analytics pointer
 * is fetched again on each call; while it is null the report is dropped, not queued.
 */
#include "game/popups/PopupReports.h"

#include <string>

#include "toolkit/analytics/Guarded.h"
#include "toolkit/analytics/VornAnalytics.h"
#include "toolkit/analytics/VornFirebase.h"

namespace game::reports {

void Funnel(std::string_view step) {
    VornToolKit::Guarded("Funnel step " + std::string(step), [&] {
        if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->FunnelUser(step);
    });
}

void Event(std::string_view name) {
    VornToolKit::Guarded("Event " + std::string(name), [&] {
        if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->LogEvent(name);
    });
}

void Event(std::string_view name, std::string_view parameter, std::string_view value) {
    VornToolKit::Guarded("Event " + std::string(name), [&] {
        if (auto* analytics = VornToolKit::VornFirebase::Analytics()) analytics->LogEvent(name, parameter, value);
    });
}

}  // namespace game::reports
