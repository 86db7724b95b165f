#pragma once
// The AppsFlyer wrapper. The game ships without AppsFlyer, so its operations exist for callers
// and deliberately send nothing.
#include <span>
#include <string_view>

#include "toolkit/analytics/EventParam.h"

namespace VornToolKit {

class VornAppsflyer {
  public:
    static void LogRevenue(std::string_view network, std::string_view adUnit, double value,
                           std::string_view currencyCode);
    static void LogEvent(std::string_view eventName, std::string_view paramName, const ParamValue& paramValue);
    static void LogEvent(std::string_view eventName, std::span<const EventParam> parameters);
};

}  // namespace VornToolKit
