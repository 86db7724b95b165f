/*
 * Reads a JSON object into an AdKey by walking a table of member names and field addresses, and
 * gives up at the first member of the wrong type.
 */
#include "toolkit/remoteconfig/AdKey.h"

#include <utility>

#include "toolkit/remoteconfig/JsonObject.h"

namespace VornToolKit {

std::optional<AdKey> ParseAdKey(std::string_view json, std::string& error) {
    auto parsed = ParseJsonObject(json, error);
    if (!parsed) return std::nullopt;
    const nlohmann::json& root = *parsed;
    AdKey key;
    std::pair<const char*, std::string*> members[] = {
        {"banner_id", &key.banner_id},     {"interstitial_id", &key.interstitial_id},
        {"rewarded_id", &key.rewarded_id}, {"app_open_id", &key.app_open_id},
        {"native_id", &key.native_id},     {"mrec_id", &key.mrec_id}};
    for (auto [name, field] : members) {
        auto it = root.find(name);
        // A JSON null counts as missing, so the field stays empty.
        if (it == root.end() || it->is_null()) continue;
        if (!it->is_string()) {
            // For {"mrec_id": 5} this gives "/mrec_id: expected text, got number".
            error = std::string("/") + name + ": expected text, got " + it->type_name();
            return std::nullopt;
        }
        *field = it->get<std::string>();
    }
    return key;
}

}  // namespace VornToolKit
