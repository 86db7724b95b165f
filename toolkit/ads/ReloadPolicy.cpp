/*
 * Works out the growing wait between load attempts.
 */
#include "toolkit/ads/ReloadPolicy.h"

#include <algorithm>
#include <cmath>

namespace VornToolKit {

std::optional<float> NextRetryDelay(int& retries, int maxRetries, float extraWait, float base) {
    if (retries >= maxRetries) return std::nullopt;
    ++retries;
    // The counter is raised first, so with base 1 and no extra wait the delays run 2, 4, 8 and so
    // on, staying at 64 from the sixth retry.
    return extraWait + base * std::pow(2.0f, static_cast<float>(std::min(6, retries)));
}

}  // namespace VornToolKit
