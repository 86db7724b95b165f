#pragma once
// The waterfall document ("ads_order" or set by the game): per format, the network names that
// serve it. A missing key is an empty list.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace VornToolKit {

struct AdOrder {
    std::vector<std::string> OrderBanner, OrderInterstitial, OrderReward, OrderAppOpen, OrderNative,
        OrderMrec;
};

// Nothing, with `error` saying what is wrong, when the text is not a JSON object or a present
// key is not a list of texts.
std::optional<AdOrder> ParseAdOrder(std::string_view json, std::string& error);

}  // namespace VornToolKit
