#include "toolkit/remoteconfig/AdKey.h"

#include <nlohmann/json.hpp>
#include <utility>

namespace VornToolKit {

std::optional<AdKey> ParseAdKey(std::string_view json, std::string& error) {
    auto root = nlohmann::json::parse(json, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "expected a JSON object";
        return std::nullopt;
    }
    AdKey key;
    std::pair<const char*, std::string*> members[] = {
        {"banner_id", &key.banner_id},     {"interstitial_id", &key.interstitial_id},
        {"rewarded_id", &key.rewarded_id}, {"app_open_id", &key.app_open_id},
        {"native_id", &key.native_id},     {"mrec_id", &key.mrec_id}};
    for (auto [name, field] : members) {
        auto it = root.find(name);
        if (it == root.end() || it->is_null()) continue;
        if (!it->is_string()) {
            error = std::string("/") + name + ": expected text, got " + it->type_name();
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    return key;
}

}  // namespace VornToolKit
