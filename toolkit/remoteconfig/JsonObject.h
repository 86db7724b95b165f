#pragma once
// For the readers of remote JSON documents only (it brings nlohmann-json in): the document as
// an object, or nullopt with `error` saying what it is instead.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace VornToolKit {

inline std::optional<nlohmann::json> ParseJsonObject(std::string_view json, std::string& error) {
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected a JSON object";
        return std::nullopt;
    }
    return root;
}

}  // namespace VornToolKit
