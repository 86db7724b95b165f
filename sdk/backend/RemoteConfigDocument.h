#pragma once
// The remote-config document: {"entries": {"<key>": "<value text>", ...}, ...}. Values are
// text, as the remote-config service keeps them.
#include <string>

namespace sdk::backend {

struct RemoteConfigDocument {
    std::string json;   // the document to serve; empty when it cannot be
    std::string error;  // names the file and the JSON pointer of what is wrong
};

RemoteConfigDocument ReadRemoteConfigDocument(const std::string& path);

}  // namespace sdk::backend
