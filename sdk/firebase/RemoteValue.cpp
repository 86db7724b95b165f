/*
 * Parses whole texts into booleans, integers and doubles; a number with anything left over gives
 * nothing rather than a partial value.
 */
#include "sdk/firebase/RemoteValue.h"

#include <charconv>

#include "engine/text/Parse.h"

namespace sdk::firebase::remote_config {
namespace {

template <class T>
std::optional<T> ReadWhole(std::string_view text) {
    // from_chars takes a minus but no plus, so one leading plus is cut: "+5" reads as 5, while
    // "+-5" keeps its plus and fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "12abc" stops before the end and a value outside T's range sets the error, so both give
    // nothing.
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<bool> ReadBoolean(std::string_view text) {
    for (std::string_view yes : {"1", "true", "t", "yes", "y", "on"})
        if (engine::text::EqualsIgnoreCase(text, yes)) return true;
    for (std::string_view no : {"0", "false", "f", "no", "n", "off", ""})
        if (engine::text::EqualsIgnoreCase(text, no)) return false;
    return std::nullopt;
}

std::optional<std::int64_t> ReadLong(std::string_view text) {
    return ReadWhole<std::int64_t>(text);
}

std::optional<double> ReadDouble(std::string_view text) {
    return ReadWhole<double>(engine::text::Trim(text));
}

}  // namespace sdk::firebase::remote_config
