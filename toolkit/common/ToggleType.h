#pragma once
// A settable override: Handle(value) gives newValue while enabled, else the value passed in.
#include <cstdint>
#include <string>

namespace VornToolKit {

template <class T>
struct ToggleType {
    bool enabled = false;
    T newValue{};
    T Handle(const T& value) const { return enabled ? newValue : value; }
};

struct BoolToggle : ToggleType<bool> {};
struct IntToggle : ToggleType<std::int32_t> {};
struct LongToggle : ToggleType<std::int64_t> {};
struct FloatToggle : ToggleType<float> {};
struct DoubleToggle : ToggleType<double> {};
struct StringToggle : ToggleType<std::string> {};

}  // namespace VornToolKit
