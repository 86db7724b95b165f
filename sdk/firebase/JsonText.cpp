/*
 * Appends JSON strings and numbers to a caller's buffer and measures text in UTF-16 units.
 * AppendString and Utf16Length share the decoder Next, so both treat a malformed byte the same
 * way, as one replacement character.
 */
#include "sdk/firebase/JsonText.h"

#include <charconv>

namespace sdk::firebase::json_text {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the code point at text[pos] and advances pos; a malformed byte gives U+FFFD and
// advances by one.
char32_t Next(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    std::size_t extra = 0;
    char32_t cp = 0;
    // Lead bytes C0 and C1 could only start overlong forms, and those above F4 would pass
    // U+10FFFF, so the ranges leave them out.
    if (lead >= 0xC2 && lead <= 0xDF) {
        extra = 1;
        cp = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        extra = 2;
        cp = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        extra = 3;
        cp = lead & 0x07;
    } else {
        ++pos;
        return kReplacement;
    }
    // The last byte needed is at pos + extra. For E2 82 at the end of a text of size 2, 0 + 2 >=
    // 2, so the sequence is cut short.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (std::size_t k = 1; k <= extra; ++k) {
        const auto b = static_cast<unsigned char>(text[pos + k]);
        if ((b & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        // E2 82 AC starts with 2, then gives 2 * 64 + 2 = 130 and 130 * 64 + 44 = 8364, which is
        // U+20AC.
        cp = (cp << 6) | (b & 0x3F);
    }
    const bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

}  // namespace

void AppendString(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    std::size_t pos = 0;
    while (pos < text.size()) {
        // Runs of characters that need nothing go in one append.
        std::size_t run = pos;
        while (run < text.size()) {
            const auto u = static_cast<unsigned char>(text[run]);
            if (u < 0x20 || u >= 0x80 || u == '"' || u == '\\') break;
            ++run;
        }
        out.append(text.data() + pos, run - pos);
        pos = run;
        if (pos == text.size()) break;
        const char c = text[pos];
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80) {
            const std::size_t start = pos;
            // A genuine U+FFFD in the text takes three bytes, so a step of one byte is what marks
            // malformed input.
            if (Next(text, pos) == kReplacement && pos - start == 1)
                out += "\xEF\xBF\xBD";
            else
                out.append(text.substr(start, pos - start));
            continue;
        }
        ++pos;
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        }
    }
    out += '"';
}

void AppendNumber(std::string& out, std::int64_t value) {
    // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
    // room.
    char buffer[24];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

void AppendNumber(std::string& out, double value) {
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

std::size_t Utf16Length(std::string_view text) {
    std::size_t units = 0;
    // Code points above U+FFFF need a surrogate pair: U+1F600 is four bytes of UTF-8 and counts as
    // 2.
    for (std::size_t pos = 0; pos < text.size();) units += Next(text, pos) > 0xFFFF ? 2 : 1;
    return units;
}

}  // namespace sdk::firebase::json_text
