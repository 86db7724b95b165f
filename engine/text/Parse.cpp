/*
 * Parses in two steps: a scanner checks the text and splits it into sign and digits, then a
 * converter applies the limits of the target type. Integers go through ScanInteger and ToSigned;
 * real numbers go through ScanDecimal, whose Grammar selects the exponent or trailing-sign rules,
 * and ToFloating, which rebuilds a plain text for from_chars. Symbol is tried only when a float or
 * double text does not scan as a number. Failure is an empty optional at each level, and nothing
 * is kept between calls.
 */
#include "engine/text/Parse.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string>
#include <system_error>

namespace engine::text {
namespace {

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
// Far beyond any double's range, small enough that from_chars still reads it.
constexpr std::int64_t kExponentCap = 1'000'000;

struct Integer {
    bool negative = false;
    std::uint64_t magnitude = 0;
};

std::optional<Integer> ScanInteger(std::string_view text) {
    text = Trim(text);
    Integer result;
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) result.negative = text[i++] == '-';
    if (i == text.size()) return std::nullopt;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return std::nullopt;
        const auto digit = static_cast<std::uint64_t>(text[i] - '0');
        // Tests before multiplying whether magnitude * 10 + digit still fits, since unsigned
        // overflow would wrap silently.
        if (result.magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) {
            return std::nullopt;
        }
        result.magnitude = result.magnitude * 10 + digit;
    }
    return result;
}

template <class T>
std::optional<T> ToSigned(std::string_view text) {
    const auto scanned = ScanInteger(text);
    if (!scanned) return std::nullopt;
    const auto limit = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (scanned->negative) {
        // The negative range reaches one further: for int32, "-2147483648" passes and "2147483648"
        // does not.
        if (scanned->magnitude > limit + 1) return std::nullopt;
        // Negate in unsigned arithmetic so the minimum value does not overflow.
        return static_cast<T>(static_cast<std::int64_t>(0 - scanned->magnitude));
    }
    if (scanned->magnitude > limit) return std::nullopt;
    return static_cast<T>(scanned->magnitude);
}

struct Grammar {
    bool exponent;
    bool trailingSign;
};

// Digits stay text, so a number of any length reaches from_chars unrounded.
struct Decimal {
    bool negative = false;
    std::string whole;
    std::string fraction;
    std::int64_t exponent = 0;
};

// Reads "-1,234.5e2" as negative, whole "1234", fraction "5", exponent 2. i moves on only past
// accepted characters and must reach the end, so the final test rejects leftovers of every sort.
std::optional<Decimal> ScanDecimal(std::string_view text, Grammar grammar) {
    text = Trim(text);
    const std::size_t n = text.size();
    Decimal d;
    std::size_t i = 0;
    bool signed_ = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        d.negative = text[i++] == '-';
        signed_ = true;
    }
    // Commas after the first digit are dropped wherever they stand, so "1,2,3" reads as 123.
    for (; i < n; ++i) {
        if (IsDigit(text[i])) {
            d.whole += text[i];
        } else if (text[i] != ',' || d.whole.empty()) {
            break;
        }
    }
    if (i < n && text[i] == '.') {
        for (++i; i < n && IsDigit(text[i]); ++i) d.fraction += text[i];
    }
    // One side of the point may be empty, as in "5." or ".5", but not both.
    if (d.whole.empty() && d.fraction.empty()) return std::nullopt;
    if (grammar.exponent && i < n && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        const bool negative = j < n && text[j] == '-';
        if (j < n && (text[j] == '+' || text[j] == '-')) ++j;
        // An 'e' without digits is not part of the number, so it is left over and fails.
        if (j < n && IsDigit(text[j])) {
            // Capped in each round, so a long exponent saturates instead of overflowing.
            std::int64_t e = 0;
            for (; j < n && IsDigit(text[j]); ++j)
                e = std::min(e * 10 + (text[j] - '0'), kExponentCap);
            d.exponent = negative ? -e : e;
            i = j;
        }
    }
    // A sign counts at one end only: "5-" and "5 -" give -5, while "-5-" leaves its last character
    // over and fails.
    if (grammar.trailingSign && !signed_) {
        std::size_t j = i;
        while (j < n && IsWhite(text[j])) ++j;
        if (j < n && (text[j] == '+' || text[j] == '-')) {
            d.negative = text[j] == '-';
            i = j + 1;
        }
    }
    if (i != n) return std::nullopt;
    return d;
}

// Power of ten of the leading significant digit; only asked of values that are not zero.
std::int64_t LeadingPower(const Decimal& d) {
    // "123e400" gives 3 - 1 + 400 = 402 and "0.001e-400" gives -3 - 400 = -403; ToFloating needs
    // only the sign to tell overflow from underflow.
    const auto first = d.whole.find_first_not_of('0');
    if (first != std::string::npos) {
        return static_cast<std::int64_t>(d.whole.size() - first) - 1 + d.exponent;
    }
    const auto z = d.fraction.find_first_not_of('0');
    return -static_cast<std::int64_t>(z == std::string::npos ? 0 : z + 1) + d.exponent;
}

template <class T>
std::optional<T> ToFloating(const Decimal& d) {
    std::string s;
    s.reserve(d.whole.size() + d.fraction.size() + 16);
    if (d.negative) s += '-';
    // Commas and a leading plus are gone by now, neither of which from_chars would take.
    s += d.whole.empty() ? "0" : d.whole;
    if (!d.fraction.empty()) s.append(".").append(d.fraction);
    if (d.exponent != 0) s.append("e").append(std::to_string(d.exponent));
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec == std::errc::result_out_of_range) {
        // Like .NET: too large is infinity, too small is zero, both keeping the sign.
        value = LeadingPower(d) > 0 ? std::numeric_limits<T>::infinity() : T(0);
        return d.negative ? -value : value;
    }
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

template <class T>
std::optional<T> Symbol(std::string_view text) {
    // Trimmed again because the caller passes the original text, not the scanner's copy.
    text = Trim(text);
    constexpr T inf = std::numeric_limits<T>::infinity();
    constexpr T nan = std::numeric_limits<T>::quiet_NaN();
    if (EqualsIgnoreCase(text, "Infinity") || EqualsIgnoreCase(text, "+Infinity")) return inf;
    if (EqualsIgnoreCase(text, "-Infinity")) return -inf;
    if (EqualsIgnoreCase(text, "NaN") || EqualsIgnoreCase(text, "+NaN") ||
        EqualsIgnoreCase(text, "-NaN")) {
        return nan;
    }
    return std::nullopt;
}

template <class T>
std::optional<T> ToFloating(std::string_view text) {
    if (const auto d = ScanDecimal(text, {.exponent = true, .trailingSign = false})) {
        return ToFloating<T>(*d);
    }
    return Symbol<T>(text);
}

}  // namespace

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    // Sizes are compared first because std::equal reads b for as long as a lasts.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return Lower(x) == Lower(y); });
}

std::optional<std::int32_t> TryParseInt(std::string_view text) {
    return ToSigned<std::int32_t>(text);
}
// EnumTryParse uses this for numeric text and then checks the range of its own underlying type.
std::optional<std::int64_t> TryParseLong(std::string_view text) {
    return ToSigned<std::int64_t>(text);
}
std::optional<float> TryParseFloat(std::string_view text) {
    return ToFloating<float>(text);
}
std::optional<double> TryParseDouble(std::string_view text) {
    return ToFloating<double>(text);
}

std::optional<double> TryParseDecimal(std::string_view text) {
    const auto d = ScanDecimal(text, {.exponent = false, .trailingSign = true});
    if (!d) return std::nullopt;
    constexpr std::string_view kMax = "79228162514264337593543950335";
    // Leading zeros are skipped so that length reflects size; at equal length, comparing digit
    // text gives the same order as comparing numbers.
    const auto first = d->whole.find_first_not_of('0');
    if (first != std::string::npos) {
        const std::string_view whole = std::string_view(d->whole).substr(first);
        if (whole.size() > kMax.size() || (whole.size() == kMax.size() && whole > kMax)) {
            return std::nullopt;
        }
    }
    return ToFloating<double>(*d);
}

// Only the two words count; "1" and "0" give nothing.
std::optional<bool> TryParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsIgnoreCase(text, "True")) return true;
    if (EqualsIgnoreCase(text, "False")) return false;
    return std::nullopt;
}

}  // namespace engine::text
