/*
 * Turns a server's answer into a map from key to text, all or nothing: the first problem fills
 * `error` and gives up the entries read so far.
 */
#include "sdk/firebase/RemoteDocument.h"

#include <nlohmann/json.hpp>

namespace sdk::firebase::remote_config {

std::optional<std::map<std::string, std::string, std::less<>>> ReadEntries(
    std::string_view text, const std::string& source, std::string& error) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        error = source + ": not valid JSON";
        return std::nullopt;
    }
    // A root that is not an object ends in the same error as a missing "entries", since both leave
    // the iterator at end().
    const auto entries = doc.is_object() ? doc.find("entries") : doc.end();
    if (entries == doc.end() || !entries->is_object()) {
        error = source + " at /entries: expected an object";
        return std::nullopt;
    }
    std::map<std::string, std::string, std::less<>> values;
    for (const auto& [key, value] : entries->items()) {
        if (!value.is_string()) {
            // The `/` operator escapes the key as a single pointer token, so a key "a/b" is shown
            // as /entries/a~1b.
            error = source + " at " + (nlohmann::json::json_pointer("/entries") / key).to_string() +
                    ": expected a text value";
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

}  // namespace sdk::firebase::remote_config
