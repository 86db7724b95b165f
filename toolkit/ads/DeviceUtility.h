#pragma once
// The device's test-device id for the ad SDKs: the MD5 of its Android id, upper-case hex.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace VornToolKit {

struct DeviceUtility {
    static std::string GetTestDeviceId();
    static std::string GetAndroidId();
    // 32 lower-case hexadecimal digits.
    static std::string CalculateMD5Hash(std::string_view text);
    static std::string CalculateMD5Hash(std::span<const std::uint8_t> bytes);
    // One byte per character: its code below 128, else '?'.
    static std::vector<std::uint8_t> GetASCIIBytes(std::string_view text);
};

}  // namespace VornToolKit
