#pragma once
// Weighted random choice: items are drawn in proportion to their 32-bit weights, walking them
// in insertion order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace VornToolKit {

template <class T>
class ProportionalRandomSelector {
public:
    // Adding an item that is already there is refused with an error; its first weight stays.
    bool AddPercentageItem(const T& item, std::int32_t percentage) {
        for (const auto& entry : percentageItemsDict)
            if (entry.first == item) {
                engine::log::Error("ProportionalRandomSelector: an item with the same key has already been added");
                return false;
            }
        percentageItemsDict.emplace_back(item, percentage);
        return true;
    }

    // r is drawn from 1 .. total-1 (exclusive upper bound; 1 when the total is 1), so the last
    // item wins one draw fewer than its weight. No items: the default value.
    T SelectItem() const {
        std::int64_t total = 0;
        for (const auto& entry : percentageItemsDict) total += entry.second;
        return Pick(engine::Random::Range(1, static_cast<int>(total)));
    }

    // The item a given draw r selects.
    T Pick(std::int64_t r) const {
        std::int64_t sum = 0;
        for (const auto& [item, weight] : percentageItemsDict) {
            sum += weight;
            if (sum >= r) return item;
        }
        return T{};
    }

    std::vector<std::pair<T, std::int32_t>> percentageItemsDict;
};

}  // namespace VornToolKit
