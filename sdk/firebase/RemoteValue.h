#pragma once
// How remote-config texts read as other types, as on the platform: booleans from 1/true/t/yes/
// y/on and 0/false/f/no/n/off/"" in any letter case, integers in decimal with an optional sign,
// numbers in decimal or exponent form with surrounding spaces allowed. Nothing when the text
// does not read as the type.
#include <cstdint>
#include <optional>
#include <string_view>

namespace sdk::firebase::remote_config {

std::optional<bool> ReadBoolean(std::string_view text);
std::optional<std::int64_t> ReadLong(std::string_view text);
std::optional<double> ReadDouble(std::string_view text);

}  // namespace sdk::firebase::remote_config
