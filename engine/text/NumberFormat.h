#pragma once
// One value laid out by a standard .NET format specifier; used by composite formatting.
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Format.h"

namespace engine::text {

// Nothing when the specifier is not one this value takes (for example "D2" for a double).
std::optional<std::string> FormatValue(const FormatArg& value, std::string_view specifier);

}  // namespace engine::text
