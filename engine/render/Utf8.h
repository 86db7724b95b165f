#pragma once
// UTF-8 decoding and the characters that extend the one before them.
#include <string_view>

namespace engine::utf8 {

// Decodes the code point at text[pos] and advances pos; malformed bytes decode as U+FFFD.
char32_t Next(std::string_view text, std::size_t& pos);

// Marks, joiners, variation selectors, skin tones and tags: they belong to the preceding glyph.
bool Extends(char32_t cp);

}  // namespace engine::utf8
