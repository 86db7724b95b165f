#pragma once
// The ByteBrew wrapper. The game ships without ByteBrew, so its operations exist for callers and
// deliberately send nothing.
#include <span>
#include <string_view>

#include "toolkit/analytics/EventParam.h"

namespace VornToolKit {

class VornByteBrew {
  public:
    static void Start();
    static void LogEvent(std::string_view eventName);
    static void LogEvent(std::string_view eventName, std::string_view paramName, const ParamValue& paramValue);
    static void LogEvent(std::string_view eventName, std::span<const EventParam> parameters);
    static void LogImpressionEvent(std::string_view network, std::string_view adType, std::string_view adUnit,
                                   double revenue);
};

}  // namespace VornToolKit
