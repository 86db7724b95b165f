#pragma once
// Internal: equality of the short names documents are made of (member keys, ids, field and
// operation names). Inline, with a load from each end for up to sixteen bytes: a call to memcmp
// costs more than the comparison.
#include <cstdint>
#include <cstring>
#include <string_view>

namespace engine::reflect {

inline bool SameName(std::string_view a, std::string_view b) {
    const std::size_t n = a.size();
    if (n != b.size()) return false;
    const char *p = a.data(), *q = b.data();
    auto same = [&](auto word) {
        decltype(word) x0, x1, y0, y1;
        std::memcpy(&x0, p, sizeof word);
        std::memcpy(&y0, q, sizeof word);
        std::memcpy(&x1, p + n - sizeof word, sizeof word);
        std::memcpy(&y1, q + n - sizeof word, sizeof word);
        return ((x0 ^ y0) | (x1 ^ y1)) == 0;
    };
    if (n >= 8) return n <= 16 ? same(std::uint64_t{}) : std::memcmp(p, q, n) == 0;
    if (n >= 4) return same(std::uint32_t{});
    if (n >= 2) return same(std::uint16_t{});
    return n == 0 || *p == *q;
}

}  // namespace engine::reflect
