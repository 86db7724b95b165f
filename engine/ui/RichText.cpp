/*
 * Turns tagged text into coloured runs in three passes: Tokenize splits it into literals and tags,
 * Match pairs the tags, and ParseRichText replays the tokens with a stack of colours. Pairing
 * comes before colouring because an opening tag is shown as text or hidden depending on what
 * follows it. Tokens only view the caller's text, while the runs own copies.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>

namespace engine::ui {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

struct NamedColor {
    std::string_view name;
    std::uint32_t rgb;
};
constexpr std::array<NamedColor, 22> kNames{{
    {"aqua", 0x00FFFF},   {"black", 0x000000},   {"blue", 0x0000FF},     {"brown", 0xA52A2A},
    {"cyan", 0x00FFFF},   {"darkblue", 0x0000A0}, {"fuchsia", 0xFF00FF}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xADD8E6}, {"lime", 0x00FF00},   {"magenta", 0xFF00FF},
    {"maroon", 0x800000}, {"navy", 0x000080},    {"olive", 0x808000},    {"orange", 0xFFA500},
    {"purple", 0x800080}, {"red", 0xFF0000},     {"silver", 0xC0C0C0},   {"teal", 0x008080},
    {"white", 0xFFFFFF},  {"yellow", 0xFFFF00},
}};

// Only s is folded, so prefix must already be lower case. The cast matters because tolower is
// undefined for negative char values, which UTF-8 bytes can be.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
}

float Channel(std::uint32_t bits, int shift) { return static_cast<float>((bits >> shift) & 0xFF) / 255.f; }

enum class Kind { Literal, Open, Close };

struct Token {
    Kind kind;
    // The exact bytes of the token, tags included, so that an unmatched tag can be shown as
    // written.
    std::string_view source;
    Color color;
    bool matched = false;
};

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    // literalStart is the first byte not yet put in a token. It moves only past accepted tags, so
    // rejected ones stay inside the surrounding literal.
    std::size_t literalStart = 0, pos = 0;
    auto flush = [&](std::size_t end) {
        if (end > literalStart) tokens.push_back({Kind::Literal, text.substr(literalStart, end - literalStart), {}});
    };
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        std::string_view rest = text.substr(pos);
        if (StartsWithNoCase(rest, kClose)) {
            flush(pos);
            tokens.push_back({Kind::Close, rest.substr(0, kClose.size()), {}});
            pos += kClose.size();
            literalStart = pos;
            continue;
        }
        if (StartsWithNoCase(rest, kOpen)) {
            // Stopping at '<' as well keeps a broken tag from swallowing the next one: in
            // "<color=<color=red>" the first part stays literal and the second is parsed.
            std::size_t end = rest.find_first_of("<>", kOpen.size());
            if (end != std::string_view::npos && rest[end] == '>') {
                if (auto color = ParseColorValue(rest.substr(kOpen.size(), end - kOpen.size()))) {
                    flush(pos);
                    tokens.push_back({Kind::Open, rest.substr(0, end + 1), *color});
                    pos += end + 1;
                    literalStart = pos;
                    continue;
                }
            }
        }
        ++pos;  // not a tag: the '<' stays in the literal text
    }
    flush(text.size());
    return tokens;
}

void Match(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting, innermost last. In
    // "<color=red>a<color=blue>b</color>" the close pairs with blue, and red stays unmatched.
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == Kind::Open) {
            open.push_back(i);
        } else if (tokens[i].kind == Kind::Close && !open.empty()) {
            tokens[open.back()].matched = tokens[i].matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::optional<Color> ParseColorValue(std::string_view value) {
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
    if (!value.empty() && value[0] == '#') {
        std::string_view hex = value.substr(1);
        // At most eight digits means four bits each fill the 32-bit value without losing any.
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        std::uint32_t bits = 0;
        for (char c : hex) {
            int d = HexDigit(c);
            if (d < 0) return std::nullopt;
            bits = (bits << 4) | static_cast<std::uint32_t>(d);
        }
        // Six digits get an opaque alpha, so FF8000 becomes FF8000FF and both forms use the same
        // channel shifts.
        if (hex.size() == 6) bits = (bits << 8) | 0xFF;
        return Color{Channel(bits, 24), Channel(bits, 16), Channel(bits, 8), Channel(bits, 0)};
    }
    std::string lower(value);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedColor& n : kNames)
        if (n.name == lower) return Color{Channel(n.rgb, 16), Channel(n.rgb, 8), Channel(n.rgb, 0), 1};
    return std::nullopt;
}

std::vector<TextRun> ParseRichText(std::string_view text, Color base) {
    std::vector<Token> tokens = Tokenize(text);
    Match(tokens);
    std::vector<TextRun> runs;
    std::vector<Color> stack;
    auto append = [&](std::string_view piece) {
        if (piece.empty()) return;
        Color c = stack.empty() ? base : stack.back();
        if (!runs.empty() && runs.back().color == c) runs.back().text.append(piece);
        else runs.push_back({std::string(piece), c});
    };
    for (const Token& t : tokens) {
        if (t.kind == Kind::Literal || !t.matched) {
            append(t.source);
        } else if (t.kind == Kind::Open) {
            Color c = t.color;
            // Alpha is scaled by base, not by the enclosing tag: base alpha 0.5 and a tag alpha of
            // 0.5 give 0.25, however deep the nesting.
            c.a *= base.a;
            stack.push_back(c);
        } else {
            // The stack cannot be empty here, since a matched close has its opening tag pushed
            // earlier.
            stack.pop_back();
        }
    }
    return runs;
}

}  // namespace engine::ui
