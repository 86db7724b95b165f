/*
 * Reads and checks the document afresh on each call, returning either its JSON text or an error,
 * with the other field empty.
 */
#include "sdk/backend/RemoteConfigDocument.h"

#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>

namespace sdk::backend {

RemoteConfigDocument ReadRemoteConfigDocument(const std::string& path) {
    using nlohmann::json;
    std::ifstream in(path, std::ios::binary);
    if (!in) return {{}, path + ": cannot read the remote-config document"};
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        return {{}, path + ": not valid JSON (" + e.what() + ")"};
    }
    auto entries = doc.is_object() ? doc.find("entries") : doc.end();
    if (!doc.is_object() || entries == doc.end() || !entries->is_object())
        return {{}, path + ": /entries: expected an object of keys and text values"};
    // The first value that is not text rejects the whole document. The pointer escapes slashes, so
    // key "a/b" is reported as /entries/a~1b.
    for (const auto& [key, value] : entries->items())
        if (!value.is_string())
            return {{},
                    path + ": " + (json::json_pointer("/entries") / key).to_string() +
                        ": expected a text value, got " + value.dump()};
    // Written out from the parsed value, so the file's whitespace is gone and members beside
    // "entries" are kept.
    return {doc.dump(), {}};
}

}  // namespace sdk::backend
