#pragma once
// App tokens and SDK keys never reach a log line or the trace in clear.
#include <string>
#include <string_view>

namespace sdk::standin {

// The first two characters of a secret of eight or more, every other one as '*'.
std::string Masked(std::string_view secret);

}  // namespace sdk::standin
