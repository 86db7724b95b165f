/*
 * Two copies of the entries serve the two directions: byValue_ keeps the given order for lookups
 * by value, byName_ is sorted for lookups by name. CompareIgnoreCase both sorts byName_ and
 * searches it, and the two must agree for the binary search to work. The constructor does the
 * sorting and sets dense_, after which the table does not change.
 */
#pragma once
// Compile-time name table of an enumeration: value -> name, and name -> value with or without
// letter case, by binary search over a copy sorted ignoring case.
#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace VornToolKit {

template <class E>
struct NamedValue {
    E value;
    std::string_view name;
};

constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A shorter name sorts before a longer one it begins: "ab" against "ABC" agrees over two
// characters, then gives -1 by length.
constexpr int CompareIgnoreCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const char x = AsciiLower(a[i]), y = AsciiLower(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

template <class E, std::size_t N>
class NameTable {
public:
    constexpr explicit NameTable(const std::array<NamedValue<E>, N>& entries)
        : byValue_(entries), byName_(entries) {
        std::sort(byName_.begin(), byName_.end(),
                  [](const auto& a, const auto& b) { return CompareIgnoreCase(a.name, b.name) < 0; });
        // Dense means that entry i has the value i, for all entries from 0 up. One gap or an entry
        // out of order turns it off, and Name then searches.
        dense_ = true;
        for (std::size_t i = 0; i < N; ++i) dense_ = dense_ && static_cast<std::size_t>(entries[i].value) == i;
    }

    // "" for a value that is no member.
    constexpr std::string_view Name(E value) const {
        const auto raw = static_cast<long long>(value);
        // With three dense entries, 2 reads slot 2, while 3 and -1 fail the range check and give
        // "".
        if (dense_) return raw >= 0 && raw < static_cast<long long>(N) ? byValue_[raw].name : std::string_view{};
        for (const auto& e : byValue_)
            if (e.value == value) return e.name;
        return {};
    }

    // The search ignores case in both modes; the exact mode then compares the one entry found.
    // Thus "english" finds "English" but is refused when ignoreCase is false. That single
    // comparison is enough only while names are unique ignoring case.
    constexpr std::optional<E> Parse(std::string_view name, bool ignoreCase) const {
        auto it = std::lower_bound(byName_.begin(), byName_.end(), name,
                                   [](const auto& e, std::string_view n) { return CompareIgnoreCase(e.name, n) < 0; });
        if (it == byName_.end() || CompareIgnoreCase(it->name, name) != 0) return std::nullopt;
        if (!ignoreCase && it->name != name) return std::nullopt;
        return it->value;
    }

    constexpr std::span<const NamedValue<E>, N> entries() const { return byValue_; }

    // Names must stay distinct ignoring case, or parsing ignoring case would be ambiguous.
    constexpr bool NamesUniqueIgnoringCase() const {
        // Sorting has put equal names side by side, so comparing neighbours finds any clash.
        for (std::size_t i = 1; i < N; ++i)
            if (CompareIgnoreCase(byName_[i - 1].name, byName_[i].name) == 0) return false;
        return true;
    }
    constexpr bool IsDense() const { return dense_; }

private:
    std::array<NamedValue<E>, N> byValue_;
    std::array<NamedValue<E>, N> byName_;
    bool dense_ = false;
};

}  // namespace VornToolKit
