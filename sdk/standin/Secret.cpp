/*
 * Hides a secret but keeps its length: "abcdefgh" becomes "ab******" and "abc" becomes "***".
 */
#include "sdk/standin/Secret.h"

namespace sdk::standin {

std::string Masked(std::string_view secret) {
    const std::size_t shown = secret.size() >= 8 ? 2 : 0;
    return std::string(secret.substr(0, shown)) + std::string(secret.size() - shown, '*');
}

}  // namespace sdk::standin
