/*
 * Turns the waterfall JSON into one list of network names per format. ParseJsonObject checks the
 * text and the root, then a table pairs each key with its target list, so a single loop handles
 * all formats.
 */
#include "toolkit/ads/AdOrder.h"

#include <utility>

#include "toolkit/remoteconfig/JsonObject.h"

namespace VornToolKit {

std::optional<AdOrder> ParseAdOrder(std::string_view json, std::string& error) {
    auto parsed = ParseJsonObject(json, error);
    if (!parsed) return std::nullopt;
    const nlohmann::json& root = *parsed;
    AdOrder order;
    std::pair<const char*, std::vector<std::string>*> lists[] = {
        {"OrderBanner", &order.OrderBanner},   {"OrderInterstitial", &order.OrderInterstitial},
        {"OrderReward", &order.OrderReward},   {"OrderAppOpen", &order.OrderAppOpen},
        {"OrderNative", &order.OrderNative},   {"OrderMrec", &order.OrderMrec}};
    // A new format needs a row in the table above; keys without a row are ignored.
    for (auto [name, list] : lists) {
        auto it = root.find(name);
        // An explicit null counts as a missing key and leaves the list empty.
        if (it == root.end() || it->is_null()) continue;
        if (!it->is_array()) {
            error = std::string("/") + name + ": expected a list of network names, got " +
                    it->type_name();
            return std::nullopt;
        }
        for (std::size_t i = 0; i < it->size(); ++i) {
            const auto& element = (*it)[i];
            if (!element.is_string()) {
                // The message gives the path with a zero-based index: {"OrderBanner": ["x", 5]}
                // yields "/OrderBanner/1: expected a network name, got number". Lists already
                // filled are discarded with the local order, so callers never see a partial
                // result.
                error = std::string("/") + name + "/" + std::to_string(i) +
                        ": expected a network name, got " + element.type_name();
                return std::nullopt;
            }
            list->push_back(element.get<std::string>());
        }
    }
    return order;
}

}  // namespace VornToolKit
