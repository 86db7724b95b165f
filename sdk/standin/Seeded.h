#pragma once
// Generators and identifiers made from the run seed, one stream per use, the same on every
// platform.
#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <string_view>

namespace sdk::standin {

std::mt19937_64 SeededRandom(std::uint64_t seed, std::string_view use);
// Lower-case hex digits.
std::string SeededHex(std::uint64_t seed, std::string_view use, std::size_t length);

}  // namespace sdk::standin
