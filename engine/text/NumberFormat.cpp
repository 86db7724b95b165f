/*
 * Turns one argument into text, or into nothing when the specifier does not fit. FormatValue
 * answers bool, char and text at once, then parses the specifier and passes numbers to
 * LayoutInteger or LayoutFloating. Both use one intermediate form, Digits, for the general layout:
 * the significant digits and a decimal scale, which General turns into plain or exponent notation.
 * Fixed-point output skips that form and goes through Fixed, which adds the sign and grouping.
 * Sign and magnitude are separated early, so the digit handling never meets a minus.
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace engine::text {
namespace {

// Precision beyond this is refused; it keeps every layout inside a small stack buffer.
constexpr int kMaxPrecision = 99;
// Significant digits that always read back to the same value; the general form switches to
// exponent notation only past this many integer digits.
constexpr int kFloatRoundTrip = 9;
constexpr int kDoubleRoundTrip = 17;

struct Specifier {
    char letter = 0;  // upper case; 0 for the general form
    bool lower = false;
    int precision = -1;  // -1 when not given
};

// Checks only the shape: one ASCII letter, then an optional number that must run to the end of the
// text. "F2" gives F and 2, "F2x" and "F100" give nothing. Whether the letter suits the value is
// decided later by the layout switches.
std::optional<Specifier> ParseSpecifier(std::string_view text) {
    Specifier s;
    if (text.empty()) return s;
    const char c = text[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return std::nullopt;
    s.lower = c >= 'a';
    s.letter = s.lower ? static_cast<char>(c - 'a' + 'A') : c;
    text.remove_prefix(1);
    if (text.empty()) return s;
    int precision = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), precision);
    if (ec != std::errc() || end != text.data() + text.size() || precision > kMaxPrecision) {
        return std::nullopt;
    }
    s.precision = precision;
    return s;
}

// value = 0.digits × 10^scale, without trailing zeros; zero has no digits.
struct Digits {
    // 1234.5 is "12345" with scale 4, and 0.05 is "5" with scale -1.
    std::string digits;
    int scale = 0;
};

// Scale counts from the front, so dropping zeros at the back leaves it valid. Zero loses every
// digit and gets scale 0, which General prints as "0".
void TrimZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Reads the "d.ddde±x" text of to_chars' scientific form.
Digits FromScientific(std::string_view text) {
    Digits d;
    const auto e = text.find('e');
    for (const char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    std::string_view exponent = text.substr(e + 1);
    // from_chars reads a minus but not a plus.
    if (exponent.front() == '+') exponent.remove_prefix(1);
    int power = 0;
    std::from_chars(exponent.data(), exponent.data() + exponent.size(), power);
    // The text has one digit before the point and Digits has none, hence the extra one: "1.25e+02"
    // becomes "125" with scale 3.
    d.scale = power + 1;
    TrimZeros(d);
    return d;
}

// Without a precision, to_chars gives the fewest digits that restore a value of type T. A float
// must therefore not be widened first, or 0.1f would no longer give just "1".
template <class T>
Digits Shortest(T magnitude) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
    return FromScientific({buf, r.ptr});
}

// count includes the digit before the point, so it must be at least 1, and to_chars is asked for
// one fewer after the point.
template <class T>
Digits Significant(T magnitude, int count) {
    char buf[160];
    const auto r =
        std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count - 1);
    return FromScientific({buf, r.ptr});
}

// Integers round half away from zero, as .NET does for them.
void RoundHalfUp(Digits& d, int count) {
    if (static_cast<int>(d.digits.size()) <= count) return;
    const bool up = d.digits[count] >= '5';
    d.digits.resize(count);
    // Carries through nines. For 9999 and count 2, "99" becomes "00", then a 1 goes in front and
    // the last zero drops: "10", with the scale raised from 4 to 5.
    for (int i = count - 1; up && i >= 0; --i) {
        if (d.digits[i] != '9') {
            ++d.digits[i];
            break;
        }
        d.digits[i] = '0';
        if (i == 0) {
            d.digits.insert(d.digits.begin(), '1');
            d.digits.pop_back();
            ++d.scale;
        }
    }
    TrimZeros(d);
}

// The general layout: plain digits while the integer part fits in maxDigits and the value is
// at least 0.0001, otherwise one digit, the fraction and an exponent of at least two digits.
std::string General(bool negative, const Digits& d, int maxDigits, char exponentChar) {
    std::string out;
    if (negative) out += '-';
    // The decimal point stands after the first pos digits; a negative pos means zeros between the
    // point and the digits. 0.0001 has scale -3 and stays plain, 0.00001 has scale -4 and becomes
    // "1E-05".
    int pos = d.scale;
    const bool scientific = pos > maxDigits || pos < -3;
    if (scientific) pos = 1;
    std::size_t next = 0;
    if (pos > 0) {
        for (; pos > 0; --pos) out += next < d.digits.size() ? d.digits[next++] : '0';
    } else {
        out += '0';
    }
    if (next < d.digits.size() || pos < 0) {
        out += '.';
        for (; pos < 0; ++pos) out += '0';
        out.append(d.digits, next);
    }
    if (scientific) {
        const int power = d.scale - 1;
        out += exponentChar;
        out += power < 0 ? '-' : '+';
        const auto digits = std::to_string(power < 0 ? -power : power);
        if (digits.size() < 2) out += '0';
        out += digits;
    }
    return out;
}

std::string Grouped(std::string_view whole) {
    std::string out;
    for (std::size_t i = 0; i < whole.size(); ++i) {
        // A comma goes where the number of digits left is a multiple of three: in 1234567, before
        // the 2 and the 5.
        if (i > 0 && (whole.size() - i) % 3 == 0) out += ',';
        out += whole[i];
    }
    return out;
}

// Sign, integer digits (grouped for N) and the already rounded fraction.
std::string Fixed(bool negative, std::string_view whole, std::string_view fraction, bool grouped) {
    std::string out;
    if (negative) out += '-';
    out += grouped ? Grouped(whole) : std::string(whole);
    if (!fraction.empty()) out.append(".").append(fraction);
    return out;
}

std::optional<std::string> LayoutInteger(bool negative, std::uint64_t magnitude, Specifier s) {
    char buf[24];
    const std::string digits(buf, std::to_chars(buf, buf + sizeof buf, magnitude).ptr);
    const std::string sign = negative ? "-" : "";
    switch (s.letter) {
        case 0:
        case 'G': {
            if (s.precision <= 0) return sign + digits;
            Digits d{digits, static_cast<int>(digits.size())};
            TrimZeros(d);
            RoundHalfUp(d, s.precision);
            return General(negative, d, s.precision, s.lower ? 'e' : 'E');
        }
        case 'D': {
            // Precision is a minimum digit count that leaves out the sign: -5 with D3 gives
            // "-005".
            const auto width = static_cast<std::size_t>(std::max(s.precision, 0));
            return sign + std::string(width > digits.size() ? width - digits.size() : 0, '0') +
                   digits;
        }
        case 'F':
        case 'N': {
            const std::string zeros(s.precision < 0 ? 2 : s.precision, '0');
            return Fixed(negative, digits, zeros, s.letter == 'N');
        }
        default:
            return std::nullopt;
    }
}

template <class T>
std::optional<std::string> LayoutFloating(T value, Specifier s) {
    // These come before the specifier switch, so neither letter nor precision changes their text.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const bool negative = std::signbit(value);
    const T magnitude = std::fabs(value);
    const char exponentChar = s.lower ? 'e' : 'E';
    switch (s.letter) {
        case 0:
        case 'R':
        case 'G': {
            // Only G with a positive precision limits the digits; R ignores its precision and G0
            // acts like G.
            if (s.letter == 'G' && s.precision > 0) {
                return General(negative, Significant(magnitude, s.precision), s.precision,
                               exponentChar);
            }
            const Digits d = Shortest(magnitude);
            const int roundTrip = std::is_same_v<T, float> ? kFloatRoundTrip : kDoubleRoundTrip;
            return General(negative, d, std::max(static_cast<int>(d.digits.size()), roundTrip),
                           exponentChar);
        }
        case 'F':
        case 'N': {
            // The largest double has 309 integer digits; with the point and at most 99 decimals
            // that is 409 characters.
            char buf[512];
            const int precision = s.precision < 0 ? 2 : s.precision;
            const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed,
                                         precision);
            const std::string_view text(buf, r.ptr);
            // With precision 0 there is no point: whole then takes the entire text and fraction is
            // empty.
            const auto dot = text.find('.');
            const auto whole = text.substr(0, dot);
            const auto fraction =
                dot == std::string_view::npos ? std::string_view() : text.substr(dot + 1);
            return Fixed(negative, whole, fraction, s.letter == 'N');
        }
        default:
            return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> FormatValue(const FormatArg& value, std::string_view specifier) {
    using Kind = FormatArg::Kind;
    switch (value.kind()) {
        case Kind::Bool:
            return value.AsBool() ? "True" : "False";
        case Kind::Char:
            return std::string(1, value.AsChar());
        case Kind::Text:
            return std::string(value.AsText());
        default:
            break;
    }
    const auto s = ParseSpecifier(specifier);
    if (!s) return std::nullopt;
    switch (value.kind()) {
        case Kind::Signed: {
            const std::int64_t v = value.AsSigned();
            // Magnitude in unsigned arithmetic so the minimum value does not overflow.
            const std::uint64_t magnitude =
                v < 0 ? 0 - static_cast<std::uint64_t>(v) : static_cast<std::uint64_t>(v);
            return LayoutInteger(v < 0, magnitude, *s);
        }
        case Kind::Unsigned:
            return LayoutInteger(false, value.AsUnsigned(), *s);
        case Kind::Float:
            return LayoutFloating(value.AsFloat(), *s);
        default:
            return LayoutFloating(value.AsDouble(), *s);
    }
}

}  // namespace engine::text
