/*
 * Passes the SDK's messages to the engine log under a common prefix, dropping those below the
 * configured level.
 */
#include "sdk/adjust/AdjustLog.h"

#include <string>

#include "engine/core/Log.h"

namespace sdk::adjust {
namespace {

// Levels compare by their order in the enum. At Warn (3), an Info line (2) is dropped and an Error
// line (4) passes.
void Write(AdjustLogLevel at, engine::log::Level level, std::string_view text) {
    if (AdjustLog::level() <= at) engine::log::Write(level, "adjust: " + std::string(text));
}

}  // namespace

void LogInfo(std::string_view text) {
    Write(AdjustLogLevel::Info, engine::log::Level::Info, text);
}
void LogWarning(std::string_view text) {
    Write(AdjustLogLevel::Warn, engine::log::Level::Warning, text);
}
void LogError(std::string_view text) {
    Write(AdjustLogLevel::Error, engine::log::Level::Error, text);
}

}  // namespace sdk::adjust
