#pragma once
// Invariant-culture parses with .NET rules: surrounding whitespace and a leading sign allowed,
// nothing else after the number. Each returns nothing when the whole text is not a valid value.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::text {

// Whitespace as .NET numbers see it: space and tab to carriage return.
constexpr bool IsWhite(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
std::string_view Trim(std::string_view text);
// Ordinal comparison that ignores the case of ASCII letters.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// int.Parse / long.Parse: optional sign, decimal digits, no separators; out of range fails.
std::optional<std::int32_t> TryParseInt(std::string_view text);
std::optional<std::int64_t> TryParseLong(std::string_view text);

// float.Parse / double.Parse: decimal point, exponent and "," group separators after the
// first digit; "NaN", "Infinity" and "-Infinity" in any case. Too large gives infinity.
std::optional<float> TryParseFloat(std::string_view text);
std::optional<double> TryParseDouble(std::string_view text);

// decimal.Parse: no exponent, sign before or after the digits, at most
// 79228162514264337593543950335 in size; the value comes back as the nearest double.
std::optional<double> TryParseDecimal(std::string_view text);

// bool.Parse: "True" or "False" in any case.
std::optional<bool> TryParseBool(std::string_view text);

}  // namespace engine::text
