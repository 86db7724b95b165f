/*
 * Gives each use a repeatable stream of its own by hashing the use's name into the seed.
 */
#include "sdk/standin/Seeded.h"

namespace sdk::standin {

std::mt19937_64 SeededRandom(std::uint64_t seed, std::string_view use) {
    std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
    for (unsigned char c : use) hash = (hash ^ c) * 1099511628211ull;
    return std::mt19937_64(seed ^ hash);
}

std::string SeededHex(std::uint64_t seed, std::string_view use, std::size_t length) {
    static constexpr char kHex[] = "0123456789abcdef";
    auto random = SeededRandom(seed, use);
    std::string id(length, '0');
    // Masking the low four bits avoids the standard distributions, whose results differ between
    // library implementations.
    for (char& c : id) c = kHex[random() & 15];
    return id;
}

}  // namespace sdk::standin
