#pragma once
// The SDK's own log lines ("adjust: ..."), written to the engine log as far as the log level of
// the started configuration lets them (Info until then).
#include <string_view>

#include "sdk/adjust/AdjustConfig.h"

namespace sdk::adjust {

class AdjustLog {
  public:
    static void SetLevel(AdjustLogLevel level) { level_ = level; }
    static AdjustLogLevel level() { return level_; }

  private:
    static inline AdjustLogLevel level_ = AdjustLogLevel::Info;
};

void LogInfo(std::string_view text);
void LogWarning(std::string_view text);
void LogError(std::string_view text);

}  // namespace sdk::adjust
