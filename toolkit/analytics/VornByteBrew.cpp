/*
 * Empty bodies keep callers linking; Start changes no state, so its order relative to the log
 * calls does not matter.
 */
#include "toolkit/analytics/VornByteBrew.h"

namespace VornToolKit {

void VornByteBrew::Start() {}
void VornByteBrew::LogEvent(std::string_view) {}
void VornByteBrew::LogEvent(std::string_view, std::string_view, const ParamValue&) {}
void VornByteBrew::LogEvent(std::string_view, std::span<const EventParam>) {}
void VornByteBrew::LogImpressionEvent(std::string_view, std::string_view, std::string_view, double) {}

}  // namespace VornToolKit
