/*
 * Builds a device id in a chain: the Android id from the device profile becomes ASCII bytes,
 * Nettle hashes them with MD5, and the hex text is then upper-cased.
 */
#include "toolkit/ads/DeviceUtility.h"

#include <nettle/md5.h>

#include <cctype>

#include "engine/device/Device.h"

namespace VornToolKit {

std::string DeviceUtility::GetAndroidId() { return engine::Device::profile().androidId; }

std::vector<std::uint8_t> DeviceUtility::GetASCIIBytes(std::string_view text) {
    std::vector<std::uint8_t> out;
    // The result is never longer than the input, so this one reservation is enough.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // One '?' per UTF-16 unit of the character, as a .NET ASCII encoder counts characters.
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        out.push_back('?');
        // Four UTF-8 bytes make a surrogate pair in UTF-16, hence two marks: "a" plus one emoji is
        // 5 bytes in and 3 out.
        if (length == 4) out.push_back('?');
        // A sequence cut off at the end can carry i past the size, which still ends the loop.
        i += length;
    }
    return out;
}

std::string DeviceUtility::CalculateMD5Hash(std::span<const std::uint8_t> bytes) {
    md5_ctx ctx;
    md5_init(&ctx);
    md5_update(&ctx, bytes.size(), bytes.data());
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&ctx, sizeof digest, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::uint8_t b : digest) {
        // High half first: 0xA7 gives "a7".
        out += kHex[b >> 4];
        out += kHex[b & 15];
    }
    return out;
}

std::string DeviceUtility::CalculateMD5Hash(std::string_view text) {
    return CalculateMD5Hash(std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

std::string DeviceUtility::GetTestDeviceId() {
    std::string hash = CalculateMD5Hash(GetASCIIBytes(GetAndroidId()));
    // The cast matters because toupper is undefined for negative char values.
    for (char& c : hash) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return hash;
}

}  // namespace VornToolKit
