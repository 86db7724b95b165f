#pragma once
// The limits Firebase Analytics documents for events and user properties. What breaks them is
// dropped with a warning, as the real SDK drops it.
#include <cstddef>
#include <string>
#include <string_view>

namespace sdk::firebase::analytics {

inline constexpr std::size_t kMaxEventNameLength = 40;
inline constexpr std::size_t kMaxParameters = 25;
inline constexpr std::size_t kMaxParameterNameLength = 40;
inline constexpr std::size_t kMaxTextValueLength = 100;
inline constexpr std::size_t kMaxUserPropertyNameLength = 24;
inline constexpr std::size_t kMaxUserPropertyValueLength = 36;

// Why a name of an event, parameter or user property is refused; empty when it is valid:
// 1 to maxLength letters, digits and underscores, starting with a letter, and no reserved
// prefix ("firebase_", "google_", "ga_").
std::string NameProblem(std::string_view name, std::size_t maxLength);

}  // namespace sdk::firebase::analytics
