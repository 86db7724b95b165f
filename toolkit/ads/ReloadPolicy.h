#pragma once
// The reload policy every loader follows after a failed load: below the limit, count the retry
// and wait extra + base × 2^min(6, retries) seconds; at the limit, nothing until a later event.
#include <optional>

namespace VornToolKit {

inline constexpr float kAdmobRetryBase = 1;
inline constexpr float kAppLovinRetryBase = 20;

// The delay of the next attempt (and the counter raised), or nothing at the limit.
std::optional<float> NextRetryDelay(int& retries, int maxRetries, float extraWait, float base);

}  // namespace VornToolKit
