/*
 * Empty bodies let callers link and run unchanged; arguments are ignored, and nothing is stored or
 * queued.
 */
#include "toolkit/analytics/VornAppsflyer.h"

namespace VornToolKit {

void VornAppsflyer::LogRevenue(std::string_view, std::string_view, double, std::string_view) {}
void VornAppsflyer::LogEvent(std::string_view, std::string_view, const ParamValue&) {}
void VornAppsflyer::LogEvent(std::string_view, std::span<const EventParam>) {}

}  // namespace VornToolKit
