/*
 * Builds rich-text lines and writes them to the engine's information log. Each logging call
 * formats through the builder that takes the same arguments, so a line can also be had without
 * logging it.
 */
#include "toolkit/common/VornDebugLog.h"

#include "engine/core/Log.h"

namespace VornToolKit {

std::string VornDebugLog::Line(std::string_view msg) {
    return "<color=white>" + std::string(msg) + "</color>";
}

// Differs from the two-part Line only in the green name.
std::string VornDebugLog::GameProcesLine(std::string_view name, std::string_view msg) {
    return "[<color=green>" + std::string(name) + "</color>] <color=white>" + std::string(msg) +
           "</color>";
}

std::string VornDebugLog::Line(std::string_view name, std::string_view msg) {
    return "[<color=yellow>" + std::string(name) + "</color>] <color=white>" + std::string(msg) +
           "</color>";
}

// With a description the name turns orange, and message and description share one yellow span, as
// in [Ads] show : ok.
std::string VornDebugLog::Line(std::string_view name, std::string_view msg, std::string_view desc) {
    return "[<color=orange>" + std::string(name) + "</color>] <color=yellow>" + std::string(msg) +
           " : " + std::string(desc) + "</color>";
}

void VornDebugLog::LogDebug(std::string_view msg) {
    engine::log::Info(Line(msg));
}

void VornDebugLog::LogDebugGameProces(std::string_view name, std::string_view msg) {
    engine::log::Info(GameProcesLine(name, msg));
}

void VornDebugLog::LogDebug(std::string_view name, std::string_view msg) {
    engine::log::Info(Line(name, msg));
}

void VornDebugLog::LogDebug(std::string_view name, std::string_view msg, std::string_view desc) {
    engine::log::Info(Line(name, msg, desc));
}

}  // namespace VornToolKit
