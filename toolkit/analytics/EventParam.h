#pragma once
// One named value of an analytics report. Views only: names and texts must outlive the call
// that receives them (every receiver copies what it keeps).
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace VornToolKit {

// monostate: no value (an entry the Adjust copy leaves out).
using ParamValue = std::variant<std::monostate, std::string_view, std::int64_t, double, bool>;

struct EventParam {
    std::string_view name;
    ParamValue value;
};

// The value as .NET's ToString writes it ("True", "1.5", "42"); empty for no value.
std::string ParamText(const ParamValue& value);

}  // namespace VornToolKit
