#pragma once
// The remote-config document a server answers with: {"entries": {"<key>": "<text>", ...}}.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace sdk::firebase::remote_config {

// Nothing, with `error` naming the source and the JSON pointer, when the text is not such a
// document.
std::optional<std::map<std::string, std::string, std::less<>>> ReadEntries(
    std::string_view text, const std::string& source, std::string& error);

}  // namespace sdk::firebase::remote_config
