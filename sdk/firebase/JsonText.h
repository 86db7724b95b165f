#pragma once
// The few JSON writers the analytics queue needs on its hot path, without a JSON library.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace sdk::firebase::json_text {

// Quoted and escaped; malformed UTF-8 is written as U+FFFD so every batch stays valid JSON.
void AppendString(std::string& out, std::string_view text);
void AppendNumber(std::string& out, std::int64_t value);
// Finite values only (the shortest text that reads back the same).
void AppendNumber(std::string& out, double value);

// Length as the platform SDKs count it: UTF-16 units, a malformed byte counting as one.
std::size_t Utf16Length(std::string_view text);

}  // namespace sdk::firebase::json_text
